/*
 * Tests the reading of EDS connection entries. DecodeConnStr turns one entry's path bytes into an
 * instance and a connection point for each direction, and it decodes the two header values from
 * the parameters word. Other tests cover the [Device] identity keys and the electronic key text
 * built from them. readEdsConnections scans [Connection Manager] entries that run over several
 * lines, and it replaces [ParamN] path tokens with defaults from [Params]. Each table case gets a
 * fresh list or line set, so list[0] or List_Conn holds only what that case produced.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/eip/eds_connections.h"

namespace quillon::eip {
namespace {

// A connection entry with the given connection parameters, configuration and path fields.
std::string entry(std::string_view path, std::string_view params = "0x44640405",
                  std::string_view config = ",") {
    // The fields come out as: 0x04010002, the parameters word, eight empty fields, then the
    // configuration text. By default that text leaves fields 11 and 12 empty, and the quoted name,
    // the help and the path follow as fields 13 to 15, closed by ";". These positions match the
    // hand-written entry in EntryFields, where "24" and "Assem1" sit in fields 11 and 12.
    return "0x04010002," + std::string(params) + ",,,,,,,,," + std::string(config) +
           ",\"Name\",\"Help\"," + std::string(path) + ";";
}

// The first case reads like this: 20 04 names the class, and 24 96 gives instance 0x96 = 150 for
// both directions. 2C 97 gives the OT point 151 and 2C 98 the TO point 152. A second 24 before the
// second point sets a separate TO instance. A path without any 24 gets instance 1. An entry
// decodes only when both points are found.
TEST(EdsConnections, Paths) {
    struct Case {
        const char* path;
        bool decodes;
        // These are compared only for cases that decode, so failing cases leave them at 0.
        std::uint32_t instOT = 0, cpOT = 0, instTO = 0, cpTO = 0;
    };
    // The 16-bit segments (21, 25, 2D) and the 32-bit ones (26, 2E) put a pad byte after the
    // segment byte and read the value little-endian, so 26 00 01 02 03 04 gives 0x04030201. Tokens
    // that are not two-digit hex, such as "0x24" or "[Param1]" with no parameter table, are
    // dropped first. In the two failing [ParamN] cases this leaves 2C 2C. There the second 2C is
    // read as the point value 44, as the "24 2C" case shows for an instance, and no second point
    // follows.
    const std::vector<Case> cases = {
        {"\"20 04 24 96 2C 97 2C 98\"", true, 150, 151, 150, 152},
        {"\"20 04 24 96 2C 97 24 64 2C 98\"", true, 150, 151, 100, 152},  // second instance
        {"\"20 04 2C 97 2C 98\"", true, 1, 151, 1, 152},                  // no instance segment
        {"\"21 00 04 00 25 00 96 00 2D 00 97 00 2D 00 98 00\"", true, 150, 151, 150, 152},
        {"\"20 04 24 2C 2C 97 2C 98\"", true, 44, 151, 44, 152},  // instance 0x2C
        {"\"20 04 26 00 01 02 03 04 2E 00 00 00 05 06 07 08 2C 09\"", true, 0x04030201, 0x08070605,
         0x04030201, 9},  // 32-bit segments, aligned to 4
        {"\"20  04 0x24 24 96 [Param1] 2C 97 2C 98\"", true, 150, 151, 150, 152},  // tokens skipped
        {"\"20 04 24 96 2C 97 2C 98 2C 99\"", true, 150, 151, 150, 152},  // extra bytes ignored
        {"\"20 04 24 96 2C 97\"", false},                                 // one connection point
        {"\"20 04 24 96 2C 97 2C\"", false},     // segment byte is the last byte
        {"\"20 04 24 96 2C 97 24 64\"", false},  // second instance without a point
        {"\"20 04 24 96 2C 97 24 64 2C\"", false},
        {"\"20 04 24 96 2C\"", false},           // fewer than 6 bytes
        {"\"30 04 24 96 2C 97 2C 98\"", false},  // not a class segment
        {"\"22 00 00 00 00 00 2C 01\"", false},  // class 0x22 takes 8 bytes
        {"\"20 04 24 01 2C [Param14] 2C [Param15]\"", false},
        {"\"20 04 24 AA 2C [Param7] 2C 64\"", false},
        {"\"20 04 24 96\" \"2C 97 2C 98\"", true, 150, 151, 150, 152},
        {"\"SYMBOL_ANSI\"", false},
        {"", false},
    };
    for (const auto& c : cases) {
        std::vector<TConnData> list;
        // DecodeConnStr reports whether the entry was usable.
        EXPECT_EQ(DecodeConnStr(entry(c.path), list), c.decodes) << c.path;
        if (!c.decodes || list.empty())
            continue;
        EXPECT_EQ(list[0].InstanceOT, c.instOT) << c.path;
        EXPECT_EQ(list[0].ConnPointOT, c.cpOT) << c.path;
        EXPECT_EQ(list[0].InstanceTO, c.instTO) << c.path;
        EXPECT_EQ(list[0].ConnPointTO, c.cpTO) << c.path;
    }
}

// Get_Instance is given pos on a segment byte. It leaves pos on the last byte that segment used,
// and it never reads past the vector.
TEST(EdsConnections, SegmentReadersStayInsideThePath) {
    // A 16-bit instance at the very end: the missing bytes read as 0, nothing past the path.
    const std::vector<std::uint8_t> path = {0x20, 0x04, 0x25};
    // The 16-bit instance has its type at 2, its pad at 3 and its value at 4 and 5, so pos ends at
    // 5. The vector itself ends at index 2, and the value bytes that are not there read as 0.
    std::int64_t pos = 2;
    EXPECT_EQ(Get_Instance(path, pos), 0u);
    EXPECT_EQ(pos, 5);
    pos = 2;
    // A point segment consumes nothing. The default instance 1 comes back, and pos is left one
    // before the 0x2C, at 1, which fits pos marking the last byte used.
    const std::vector<std::uint8_t> notInstance = {0x20, 0x04, 0x2C, 0x01};
    EXPECT_EQ(Get_Instance(notInstance, pos), 1u);
    EXPECT_EQ(pos, 1);
}

TEST(EdsConnections, LongPathsKeepTheFirst1001Bytes) {
    // The 2000 extra "2C" tokens make a path of 8 + 2000 bytes, which is cut to kMaxPathBytes. The
    // entry still decodes because both points lie in the first eight bytes.
    std::string text = "20 04 24 96 2C 97 2C 98";
    for (int i = 0; i < 2000; ++i)
        text += " 2C";
    EXPECT_EQ(decodePathBytes(text).size(), kMaxPathBytes);
    std::vector<TConnData> list;
    EXPECT_TRUE(DecodeConnStr(entry("\"" + text + "\""), list));
}

TEST(EdsConnections, EntryFields) {
    struct Case {
        const char* params;
        std::uint8_t ot, to;
    };
    // The two header values fit bits 8 to 10 and bits 12 to 14 of the word. For 0x44640405,
    // (0x0405 >> 8) & 7 = 4 for OT and 0 for TO. 0x00006300 gives 3 and 6. A word that does not
    // parse gives 7 for both, while "$7000" is read as hex 0x7000 and gives 0 and 7.
    for (const Case& c : std::vector<Case>{{"0x44640405", 4, 0},
                                           {"0x00006300", 3, 6},
                                           {"nonsense", 7, 7},
                                           {"", 7, 7},
                                           {"$7000", 0, 7}}) {
        std::vector<TConnData> list;
        ASSERT_TRUE(DecodeConnStr(entry("\"20 04 24 96 2C 97 2C 98\"", c.params), list));
        EXPECT_EQ(list[0].DimHeaderOT, c.ot) << c.params;
        EXPECT_EQ(list[0].DimHeaderTO, c.to) << c.params;
    }
    // The default header is 4 for OT and 0 for TO. Only those values are shown as "Default"; any
    // other value is shown as its number.
    EXPECT_EQ(dimHeaderOTText(4), "Default");
    EXPECT_EQ(dimHeaderOTText(0), "0");
    EXPECT_EQ(dimHeaderTOText(0), "Default");
    EXPECT_EQ(dimHeaderTOText(4), "4");

    std::vector<TConnData> list;
    // Blanks around a field are trimmed. A quoted field keeps its quotes and any comma or
    // semicolon inside them. The entry decodes without a closing ";".
    ASSERT_TRUE(DecodeConnStr(
        "0x04010002, 0x44640405 ,3,4,5,6,7,8,9,10, 24 , Assem1 , \"A, \"\"b\"\"; c\" , \"\" , "
        "\"20 04 24 96 2C 97 2C 98\"",
        list));
    EXPECT_EQ(list[0].TargetConfSize, "24");
    EXPECT_EQ(list[0].TargetConfFormat, "Assem1");
    EXPECT_EQ(list[0].ConnName, "\"A, \"\"b\"\"; c\"");  // separators inside quotes, quotes kept
    EXPECT_EQ(list[0].HelpStr, "\"\"");
    EXPECT_EQ(list[0].ConnIndex, 1);
    // The list is not cleared, so the second entry is appended and numbered 2.
    ASSERT_TRUE(DecodeConnStr(entry("\"20 04 24 01 2C 02 2C 03\""), list));
    EXPECT_EQ(list[1].ConnIndex, 2);
    // The row holds the index label, name and help, then the OT instance and point and the TO
    // instance and point, then both header texts. Path 24 01 2C 02 2C 03 gives 1, 2, 1, 3, the TO
    // instance taking the OT one.
    EXPECT_EQ(connectionGridRow(list[1]),
              (std::array<std::string, 9>{"Connection2", "\"Name\"", "\"Help\"", "1", "2", "1", "3",
                                          "Default", "Default"}));

    // Thirteen fields before the path leave the path in the help position, one field short of the
    // layout entry() builds, and the entry is refused.
    EXPECT_FALSE(DecodeConnStr("1,2,3,4,5,6,7,8,9,10,11,12,13,\"20 04 24 01 2C 02 2C 03\"", list));
    EXPECT_FALSE(DecodeConnStr("1,2,3,4,5,6,7,8,9,10,11,12,13,14,", list));  // 14 fields
}

// Keys match regardless of case and take decimal or 0x/0X hex values. They are read only between
// [Device] and the next section header. A value counts only when a ";" ends it, and a non-number
// leaves 0. Text after "$" is a comment, and only the first key on a line is read. Values too wide
// are cut: 70000 keeps its low 16 bits and MajRev 300 its low 8.
TEST(EdsConnections, DeviceKeys) {
    struct Case {
        std::vector<std::string> lines;
        // Listed in key order: vendor code, product type, product code, major and minor revision.
        // Members left out of a case are 0.
        EdsDeviceIdentity expected;
    };
    const std::vector<Case> cases = {
        {{"[Device]", "VendCode = 0x0001;", "ProdType = 12;", "ProdCode = 34;", "MajRev = 1;",
          "MinRev = 1;"},
         {1, 12, 34, 1, 1}},
        // Any run of blanks and tabs before "=", none included
        {{"[Device]", "VendCode=1;", "ProdType    = 2;", "ProdCode\t= 3;", "MajRev \t  =\t4;"},
         {1, 2, 3, 4}},
        {{"[Device]", "vendcode = 0xff;", "prodtype = 0X10;"}, {255, 16}},
        {{"[Device]", "VendCode = 70000;", "MajRev = 300;"}, {70000 & 0xFFFF, 0, 0, 300 & 0xFF}},
        {{"[Device]", "VendCode = 5", "ProdType = x;", "ProdCode =7;"}, {0, 0, 7}},
        {{"[Device]", "ProdCode = 9; $ VendCode = 4;", "MinRev = 2 ; "}, {0, 0, 9, 0, 2}},
        {{"[Device]", "X VENDCODE = 5; PRODTYPE = 6;"}, {5}},  // the first key found counts
        {{"VendCode = 5;", "[Device]", "[File]", "ProdType = 6;"}, {}},  // outside the section
    };
    for (const auto& c : cases) {
        auto lines = c.lines;
        // Every case has at least two lines, so c.lines[1] can label a failure.
        EXPECT_EQ(readEdsConnections(lines).device, c.expected) << c.lines[1];
    }
}

// The key is eight bytes. Vendor code, product type and product code take two bytes each,
// little-endian. Then come the major revision with bit 0x80 set and the minor revision. For
// example 34 = 0x22, and MajRev 1 becomes 0x81. An all-zero identity gives an empty text.
TEST(EdsConnections, ElectronicKey) {
    EXPECT_EQ(electronicKeyText({1, 12, 34, 1, 1}),
              "0x01, 0x00, 0x0C, 0x00, 0x22, 0x00, 0x81, 0x01");
    EXPECT_EQ(electronicKeyText({0x1234, 0, 0xABCD, 0, 0}),
              "0x34, 0x12, 0x00, 0x00, 0xCD, 0xAB, 0x80, 0x00");
    EXPECT_EQ(electronicKeyText({}), "");
}

// Connection1 runs over four lines with a "$" comment after its "=". Connection2's two-byte path
// is refused without using up an index, so Connection3 is numbered 2. The "Ignored = 1;" line
// inside Connection3 leaves its path intact, and Connection4 under [Port] is not read. There is no
// [Device] section, so the identity stays all zero.
TEST(EdsConnections, ConnectionManagerSection) {
    const std::vector<std::string> lines = {
        "[Connection Manager]",
        "  Object_Name = \"Connection Manager\";",
        "  Connection1 =   $ first",
        "     0x04010002,0x44640405,,,,,,,,,",
        "     ,,\"One\",\"\",",
        "     \"20 04 24 01 2C 02 2C 03\";",
        "  Connection2 = 0x04010002,0x44640405,,,,,,,,,,,\"Dropped\",\"\",\"20 04\";",
        "  Connection3 = 0x04010002,0x44640405,,,,,,,,,,,\"Three\",\"\",",
        "     Ignored = 1;",
        "     \"20 04 24 03 2C 04 2C 05\";",
        "[Port]",
        "  Connection4 = 0x04010002,0x44640405,,,,,,,,,,,\"Outside\",\"\",\"20 04 24 01 2C 02 2C "
        "03\";",
    };
    const EdsConnections eds = readEdsConnections(lines);
    ASSERT_EQ(eds.List_Conn.size(), 2u);
    EXPECT_EQ(eds.List_Conn[0].ConnName, "\"One\"");
    EXPECT_EQ(eds.List_Conn[1].ConnName, "\"Three\"");
    EXPECT_EQ(eds.List_Conn[1].ConnIndex, 2);
    EXPECT_EQ(eds.List_Conn[1].InstanceOT, 3u);
    EXPECT_TRUE(eds.device.allZero());
}

TEST(EdsConnections, Fixture) {
    const auto eds = readEdsConnectionsFile(QUILLON_FIXTURES "/eds/adapter.eds");
    EXPECT_TRUE(eds.fileFound);
    EXPECT_EQ(eds.device, (EdsDeviceIdentity{1, 12, 34, 1, 1}));
    ASSERT_EQ(eds.List_Conn.size(), 4u);  // the symbolic connection is dropped
    EXPECT_EQ(eds.List_Conn[0].ConnName, "\"Config \"\"Exclusive\"\" Owner\"");
    EXPECT_EQ(eds.List_Conn[0].HelpStr, "\"Help, with comma\"");
    EXPECT_EQ(eds.List_Conn[0].TargetConfSize, "24");
    EXPECT_EQ(eds.List_Conn[0].TargetConfFormat, "Assem1");
    EXPECT_EQ(eds.List_Conn[1].InstanceTO, 100u);
    EXPECT_EQ(eds.List_Conn[2].ConnName, "\"Sixteen bit\"");
    EXPECT_EQ(eds.List_Conn[2].DimHeaderOT, 0);
    EXPECT_EQ(eds.List_Conn[3].ConnPointTO, 152u);  // a path written as two strings

    // A missing file is reported through fileFound being false, not by a failure.
    EXPECT_FALSE(readEdsConnectionsFile(QUILLON_FIXTURES "/eds/none.eds").fileFound);
}

}  // namespace
}  // namespace quillon::eip

namespace quillon::eip {
namespace {

// A "[ParamN]" path token stands for the parameter's default value, little-endian in its data
// size; without a usable default it is passed over as before.
TEST(EdsConnections, ParameterReferencesInPaths) {
    struct Case {
        const char* path;
        bool decodes;
        std::uint32_t instOT = 0, cpOT = 0, cpTO = 0;
    };
    // Param1's default 0x96, one byte wide, turns [Param1] into 96. Param2's 0x1234, two bytes
    // wide, becomes 34 12, read after 25 00 as instance 0x1234. Param4's decimal 151 gives 97. An
    // entry is refused when it refers to a missing parameter, to one with an empty default, or to
    // one whose size field is 9 or 0.
    const std::vector<Case> cases = {
        {"\"20 04 24 [Param1] 2C 97 2C 98\"", true, 150, 151, 152},
        {"\"20 04 24 01 2C [Param1] 2C [Param4]\"", true, 1, 150, 151},
        {"\"20 04 25 00 [Param2] 2C 97 2C 98\"", true, 0x1234, 151, 152},  // 2 bytes
        {"\"20 04 24 01 2C [Param9] 2C 98\"", false},                      // no such parameter
        {"\"20 04 24 01 2C [Param3] 2C 98\"", false},                      // no default
        {"\"20 04 24 01 2C [Param5] 2C 98\"", false},                      // size 9
        {"\"20 04 24 01 2C [Param6] 2C 98\"", false},                      // size 0
    };
    for (const auto& c : cases) {
        // [Params] comes after the entries that refer to it, so the expectations need the
        // references resolved once the whole set of lines has been read.
        const std::vector<std::string> lines = {
            "[Device]",
            "  VendCode = 1;",
            "[Connection Manager]",
            "  Connection1 = " + entry("\"20 04 24 01 2C 02 2C 03\""),
            "  Connection2 = " + entry(c.path),
            "  Connection3 = " + entry("\"20 04 24 05 2C 06 2C 07\""),
            // "[Params]" after the connections, as some makers write it.
            "[Params]",
            "  Param1 = 0,,,0,0xC6,1,\"Point\",\"\",\"\",0,255,0x96;",
            "  Param2 = 0,,,0,0xC7,2,\"Wide\",\"\",\"\",0,65535,0x1234;",
            "  Param3 = 0,,,0,0xC6,1,\"No default\",\"\",\"\",0,255,;",
            "  Param4 = 0,,,0,0xC6,1,\"Second\",\"\",\"\",0,255,151;",
            "  Param5 = 0,,,0,0xC6,9,\"Too wide\",\"\",\"\",0,255,1;",
            "  Param6 = 0,,,0,0xC6,0,\"Empty\",\"\",\"\",0,255,1;",
        };
        const EdsConnections eds = readEdsConnections(lines);
        // A refused middle entry is left out, yet the rest are numbered 1 and 2 with no gap, and
        // Connection3 stays last.
        ASSERT_EQ(eds.List_Conn.size(), c.decodes ? 3u : 2u) << c.path;
        for (std::size_t i = 0; i < eds.List_Conn.size(); ++i)
            EXPECT_EQ(eds.List_Conn[i].ConnIndex, static_cast<int>(i + 1)) << c.path;
        EXPECT_EQ(eds.List_Conn.back().InstanceOT, 5u) << c.path;  // order kept
        if (!c.decodes)
            continue;
        EXPECT_EQ(eds.List_Conn[1].InstanceOT, c.instOT) << c.path;
        EXPECT_EQ(eds.List_Conn[1].ConnPointOT, c.cpOT) << c.path;
        EXPECT_EQ(eds.List_Conn[1].ConnPointTO, c.cpTO) << c.path;
    }
}

}  // namespace
}  // namespace quillon::eip
