/*
 * Tests the bank image builder, its decoder, blockChecksum and Save_Bank_File against ParGen.xml
 * and EtherNetIP_Master_Rules.xml written into a scratch folder per test. Expected images are
 * assembled with put and sealed with sealChecksum, and le16 and le32 read little-endian fields
 * back. The expectations describe a 2048-byte block whose last four bytes hold the checksum.
 * Records of 40 bytes start at 2048 and 2088, and key and data lists are appended from offset
 * 2450. Each build loads the project afresh, so files must be written before build or
 * Build_Bank_Image is called.
 */
#include "core/image/bank_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "core/common/xml_file.h"
#include "core/image/bank_image_decoder.h"
#include "core/project/project.h"

namespace quillon::image {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A scratch configuration folder per test.
class BankImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / (std::string("quillon_image_") + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overloads keep cleanup from throwing. Adding owner permissions back first
        // lets remove_all succeed after a test has changed them.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }

    fs::path parGen() const { return m_dir / "ParGen.xml"; }
    fs::path rules() const { return m_dir / "EtherNetIP_Master_Rules.xml"; }

    static void write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    // ParGen.xml with the given elements inside the root.
    void writeParGen(const std::string& elements) const {
        // Every ParGen.xml has the Par_Gen root and a trailing version comment, and only the inner
        // elements vary.
        write(parGen(), "<Par_Gen>" + elements + "</Par_Gen><!--SW_VERSION = 1.020-->");
    }
    // The scan list with the given row elements.
    void writeRules(const std::string& rows) const {
        write(rules(), "<EtherNetIP_Master_Access>" + rows +
                           "</EtherNetIP_Master_Access><!--SW_VERSION = 1.020-->");
    }

    Bytes build() const {
        // A failed build is recorded as a test failure and yields an empty vector, so later
        // comparisons fail rather than throw.
        auto r = Build_Bank_Image(project::Project::load(m_dir));
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
        return r.ok() ? *r : Bytes{};
    }

    fs::path m_dir;
};

// Writes consecutive bytes from at, keeping the low 8 bits of each int. The caller must keep every
// index inside the vector.
void put(Bytes& b, std::size_t at, std::initializer_list<int> bytes) {
    for (int v : bytes)
        b[at++] = static_cast<std::uint8_t>(v);
}
// The top byte is widened to uint32 before the 24-bit shift, so a value of 0x80 or more does not
// shift into the sign of an int.
std::uint32_t le32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t le16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
void sealChecksum(Bytes& b) {
    // Sums bytes 0 through 0x7FB and stores the 32-bit total little-endian at 0x7FC, which matches
    // what blockChecksum is checked to compute below.
    const std::uint32_t sum = std::accumulate(b.begin(), b.begin() + 0x7FC, std::uint32_t{0});
    put(b, 0x7FC,
        {static_cast<int>(sum & 0xFF), static_cast<int>((sum >> 8) & 0xFF),
         static_cast<int>((sum >> 16) & 0xFF), static_cast<int>(sum >> 24)});
}
std::string row(const std::string& attributes) {
    return "<row " + attributes + "/>";
}

// With neither file present, the image is just the 2450-byte reset image with these values and a
// valid checksum. The address and ports differ from those used when ParGen.xml exists, as in the
// next test.
TEST_F(BankImageTest, EmptyConfigurationGivesTheResetBlockAndNothingElse) {
    Bytes expected(2450, 0);
    put(expected, 0x000, {0x90, 0xD0, 0x03, 0x00});  // 250000
    put(expected, 0x00C, {0x80, 0x25, 0x00, 0x00});  // 9600
    put(expected, 0x028, {192, 168, 2, 205, 255, 255, 255, 0, 255, 255, 255, 255});
    put(expected, 0x034, {0x10, 0x27, 0x11, 0x27, 0x11, 0x27});  // 10000, 10001, 10001
    put(expected, 0x03C, {0x80, 0x25, 0x00, 0x00});
    put(expected, 0x27C, {0x00, 0x88, 0x06, 0x00});  // 0x68800
    sealChecksum(expected);
    EXPECT_EQ(build(), expected);
}

// The first row carries an electronic key and the second a data segment. Their records land at
// 2048 and 2088, and the lists follow at 2450.
TEST_F(BankImageTest, KeySegmentThenDataSegmentAtTheDocumentedAddresses) {
    writeParGen("");
    writeRules(
        row(R"(Enable="Y" IP_Address="10.0.0.2" Num_Input="10" Num_Output="4" )"
            R"(EnableElectronicKey="Y" ElectronicKey="0x01, 0x00, 0x0C, 0x00, 0x22, 0x00, 0x81, 0x01")") +
        row(R"(Enable="Y" IP_Address="10.0.0.3" EnableDataSegment="Y" DataSegment="0x2C,1,0xff")"));

    Bytes expected(2469, 0);
    put(expected, 0x000, {0x90, 0xD0, 0x03, 0x00});
    put(expected, 0x00C, {0x80, 0x25, 0x00, 0x00});
    // ParGen.xml present: its defaults, gateways off, ports 5000/44818/44818.
    put(expected, 0x028, {192, 168, 0, 6, 255, 255, 255, 0, 255, 255, 255, 255});
    put(expected, 0x034, {0x88, 0x13, 0x12, 0xAF, 0x12, 0xAF});
    put(expected, 0x03C, {0x80, 0x25, 0x00, 0x00});
    // Expected bytes 10 and 4 at 0x074 are the two rows' Num_Input and Num_Output sums, since the
    // second row gives neither.
    put(expected, 0x074, {10, 0, 0, 0, 4, 0, 0, 0});
    put(expected, 0x130, {192, 168, 0, 5, 255, 255, 255, 0, 255, 255, 255, 255});
    put(expected, 0x27C, {0x00, 0x88, 0x06, 0x00});
    put(expected, 0x2A8, {'d', 'e', 'v', 'i', 'c', 'e', 'n', 'a', 'm', 'e', '1'});
    sealChecksum(expected);
    put(expected, 2048, {10,   0, 0,   2, 0,    0,    10,   0, 0,    0,    0,    0, 4, 0, 0, 0,  //
                         1,    0, 100, 0, 1,    0,    101,  0, 0xE8, 0x03, 0,    0,              //
                         0x20, 0, 0,   0, 0x92, 0x89, 0x06, 0, 0x90, 0x89, 0x06, 0});
    put(expected, 2088, {10,   0, 0,   3, 0,    0,    0,    0, 10,   0,    0,    0, 0, 0, 4, 0,  //
                         1,    0, 100, 0, 1,    0,    101,  0, 0xE8, 0x03, 0,    0,              //
                         0x20, 0, 0,   0, 0x90, 0x89, 0x06, 0, 0x9E, 0x89, 0x06, 0});
    // Each list starts with its length plus 2 as 16 bits. The 12-byte key list here puts the data
    // list at 2462, which is address 0x6899E in the second record.
    put(expected, 2450,
        {0x0A, 0x00, 0x34, 0x04, 0x01, 0x00, 0x0C, 0x00, 0x22, 0x00, 0x81, 0x01, 0x05, 0x00, 0x80,
         0x02, 0x2C, 0x01, 0xFF});
    EXPECT_EQ(build(), expected);
}

// The disabled row and the row without Enable are skipped, while "y" counts. The second record's
// input and output offsets are the first record's sizes, 10 and 4, giving totals of 16 and 8.
TEST_F(BankImageTest, OffsetsTotalsAndDiagnosticPosition) {
    writeParGen("<PROFINET_ENABLE_DIAGNOSTIC>1</PROFINET_ENABLE_DIAGNOSTIC>");
    writeRules(row(R"(Enable="N" Num_Input="99")") + row(R"(Num_Input="99")") +
               row(R"(Enable="Y" Num_Input="10" Num_Output="4")") +
               row(R"(Enable="y" Num_Input="6" Num_Output="2")"));
    const Bytes img = build();
    auto d = decodeBankImage(img);
    ASSERT_TRUE(d.ok());
    ASSERT_EQ(d->connections.size(), 2u);
    EXPECT_EQ(d->connections[0].inputOffset, 0);
    EXPECT_EQ(d->connections[0].outputOffset, 0);
    EXPECT_EQ(d->connections[1].inputOffset, 10);
    EXPECT_EQ(d->connections[1].outputOffset, 4);
    EXPECT_EQ(d->totalInput, 16u);
    EXPECT_EQ(d->totalOutput, 8u);
    EXPECT_EQ(d->diagnosticPosition, 7u);
    EXPECT_TRUE(d->checksumOk());
    EXPECT_TRUE(d->problems.empty());
}

// With no rules file every image stays 2450 bytes, and each case checks only its own bytes plus a
// valid checksum.
TEST_F(BankImageTest, ParameterValuesDefaultsAndTruncation) {
    struct Case {
        std::string elements;
        std::size_t offset;
        std::vector<int> bytes;
    };
    // These cases show that numbers keep their low byte (300 gives 44, -1 gives 255) and accept
    // the $, x, 0x and 0X hex prefixes. Text that is not a number, including "5 " with a trailing
    // space, keeps the default. A gateway is written only for exactly "1". The station name keeps
    // UTF-8 é as the single byte 0xE9 and holds at most 32 characters, so offset 0x2C6 (30 in)
    // shows the last two and then a zero.
    const std::vector<Case> cases = {
        {"<PROFINET_IP1>300</PROFINET_IP1>", 0x028, {44, 168, 0, 6}},
        {"<PROFINET_IP2>abc</PROFINET_IP2><PROFINET_IP3>-1</PROFINET_IP3>",
         0x028,
         {192, 168, 255, 6}},
        {"<EtherNetIP_Master_IP1>$0A</EtherNetIP_Master_IP1><EtherNetIP_Master_IP2>x0b</"
         "EtherNetIP_Master_IP2>"
         "<EtherNetIP_Master_IP3>0X0C</EtherNetIP_Master_IP3><EtherNetIP_Master_IP4>0x0d</"
         "EtherNetIP_Master_IP4>",
         0x130,
         {10, 11, 12, 13}},
        {"<EtherNetIP_Master_IP1>5 </EtherNetIP_Master_IP1><EtherNetIP_Master_IP2/>",
         0x130,
         {192, 168, 0, 5}},
        {"<PROFINET_GAT1>10</PROFINET_GAT1><PROFINET_EN_GAT>1</PROFINET_EN_GAT>",
         0x030,
         {10, 168, 0, 1}},
        {"<PROFINET_GAT1>10</PROFINET_GAT1><PROFINET_EN_GAT>0</PROFINET_EN_GAT>",
         0x030,
         {255, 255, 255, 255}},
        {"<PROFINET_GAT1>10</PROFINET_GAT1><PROFINET_EN_GAT>true</PROFINET_EN_GAT>",
         0x030,
         {255, 255, 255, 255}},
        {"<PROFINET_GAT1>10</PROFINET_GAT1>", 0x030, {255, 255, 255, 255}},
        {"<EtherNetIP_Master_EN_GAT>1</EtherNetIP_Master_EN_GAT>", 0x138, {192, 168, 0, 1}},
        {"<EtherNetIP_Master_EN_GAT> 1</EtherNetIP_Master_EN_GAT>", 0x138, {255, 255, 255, 255}},
        {"<PROFINET_NAME_STA>plc-a</PROFINET_NAME_STA>", 0x2A8, {'p', 'l', 'c', '-', 'a', 0}},
        {"<PROFINET_NAME_STA/>", 0x2A8, {0, 0}},
        {"<PROFINET_NAME_STA>\xC3\xA9t</PROFINET_NAME_STA>", 0x2A8, {0xE9, 't', 0}},
        {"<PROFINET_NAME_STA>" + std::string(40, 'n') + "</PROFINET_NAME_STA>",
         0x2C6,
         {'n', 'n', 0}},
        {"<PROFINET_ENABLE_DIAGNOSTIC>true</PROFINET_ENABLE_DIAGNOSTIC>", 0x12C, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elements);
        writeParGen(c.elements);
        const Bytes img = build();
        ASSERT_EQ(img.size(), 2450u);
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(img[c.offset + i], c.bytes[i]) << "offset " << c.offset + i;
        EXPECT_EQ(le32(img, 0x7FC), blockChecksum(img.data()));
    }
}

// Every case enables its row with " y", so a leading space is accepted there. ResetData "Y" adds
// 0x100 to the flags, but " Y" does not. A key is stored only when its enable is "y " or similar
// and the list is not empty. Dimension values that are not numbers give the default 0x20, an empty
// IP gives zeros, and a missing IP gives 255s.
TEST_F(BankImageTest, RecordFieldsFlagsAndEnableRules) {
    struct Case {
        std::string attributes;
        std::uint32_t flags;
        bool key;
        std::vector<int> ip;
    };
    const std::vector<Case> cases = {
        {R"(Dim_Header_T_O="Default" Dim_Header_O_T="default")", 0x20, false, {255, 255, 255, 255}},
        {R"(Dim_Header_T_O="3" Dim_Header_O_T="9" IP_Address="")", 0x0B, false, {0, 0, 0, 0}},
        {R"(Dim_Header_T_O="x" Dim_Header_O_T="?" IP_Address="1.2.300.4")",
         0x20,
         false,
         {1, 2, 0, 4}},
        {R"(ResetData="Y" EnableElectronicKey="y " ElectronicKey="1,2")",
         0x120,
         true,
         {255, 255, 255, 255}},
        {R"(ResetData=" Y" EnableElectronicKey="N" ElectronicKey="1,2")",
         0x20,
         false,
         {255, 255, 255, 255}},
        {R"(ResetData="y" EnableElectronicKey="Y" ElectronicKey="")",
         0x120,
         false,
         {255, 255, 255, 255}},
    };
    writeParGen("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        writeRules(row(R"(Enable=" y" )" + c.attributes));
        const Bytes img = build();
        EXPECT_EQ(le32(img, 2048 + 28), c.flags);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(img[2048 + i], c.ip[i]);
        // A key list at 2450 has address 0x68992. Address 0x68990 lies two bytes earlier
        // (tableAddress 0x68800 plus 400), and a record without a key holds it.
        EXPECT_EQ(le32(img, 2048 + 32), c.key ? 0x68992u : 0x68990u);
        EXPECT_EQ(img.size(), c.key ? 2456u : 2450u);
    }
    // Missing attributes take the compiler's defaults; 16-bit fields keep their low 16 bits.
    writeRules(row(R"(Enable="Y" Start_Input="65537" Time_Poll="$FFFFFFFF" Instance_O_T="0x10")"));
    const Bytes img = build();
    EXPECT_EQ(le16(img, 2048 + 4), 1);
    EXPECT_EQ(le16(img, 2048 + 16), 1);
    EXPECT_EQ(le16(img, 2048 + 18), 100);
    EXPECT_EQ(le16(img, 2048 + 20), 16);
    EXPECT_EQ(le16(img, 2048 + 22), 101);
    EXPECT_EQ(le32(img, 2048 + 24), 0xFFFFFFFFu);
}

// Items are trimmed. Empty items, out-of-range values (0x100, -1) and non-numbers (zz) are
// dropped, which leaves 1 and 0x1F. A list that keeps nothing is still stored as a bare four-byte
// header.
TEST_F(BankImageTest, ByteListsSkipWhatIsNotAByte) {
    writeRules(row(R"(Enable="Y" EnableDataSegment="Y" DataSegment=" 1 ,,0x100,-1,zz, $1F ,")") +
               row(R"(Enable="Y" EnableDataSegment="Y" DataSegment=",")"));
    const Bytes img = build();
    const Bytes tail(img.begin() + 2450, img.end());
    EXPECT_EQ(tail, (Bytes{0x04, 0x00, 0x80, 0x01, 0x01, 0x1F,  // two bytes kept
                           0x02, 0x00, 0x80, 0x00}));           // none kept, still stored
    // The second list starts six bytes after the first, at 2456, so its address is 0x68992 + 6 =
    // 0x68998.
    EXPECT_EQ(le32(img, 2088 + 36), 0x68998u);
}

TEST_F(BankImageTest, TenEnabledRowsFitElevenAreRefused) {
    std::string rows;
    for (int i = 0; i < 10; ++i)
        rows += row(R"(Enable="Y" Num_Input="1")");
    writeRules(rows + row(R"(Enable="N")"));
    // Ten enabled rows each give Num_Input 1, for a total of 10. The disabled eleventh row neither
    // counts toward the limit nor adds input.
    EXPECT_EQ(le32(build(), 0x074), 10u);

    writeRules(rows + row(R"(Enable="Y")"));
    auto r = Build_Bank_Image(project::Project::load(m_dir));
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("11 enabled rows"), std::string::npos) << r.error().message;
    EXPECT_NE(r.error().message.find("at most 10"), std::string::npos) << r.error().message;
    text::TextTable texts;
    texts.set(2428, "%1 > %2");
    // With text 2428 set, %1 and %2 are filled with the enabled count and the limit.
    EXPECT_EQ(Build_Bank_Image(project::Project::load(m_dir), texts).error().message, "11 > 10");
}

// The header's fourth byte is the list length halved and rounded up (2 gives 1, 3 gives 2). A list
// of 510 bytes gives 255 and a length field of 512, while 511 bytes would need 256.
TEST_F(BankImageTest, DataSegmentLongerThanItsLengthByteCanSayIsRefusedNamingTheRow) {
    std::string list;
    for (int i = 0; i < 510; ++i)
        list += "1,";
    writeRules(row(R"(Enable="Y" EnableDataSegment="Y" DataSegment=")" + list + "\""));
    const Bytes img = build();
    ASSERT_EQ(img.size(), 2450u + 4 + 510);
    EXPECT_EQ(Bytes(img.begin() + 2450, img.begin() + 2454), (Bytes{0x00, 0x02, 0x80, 255}));

    writeRules(row(R"(Enable="N")") +
               row(R"(Enable="Y" EnableDataSegment="Y" DataSegment=")" + list + "1\""));
    auto r = Build_Bank_Image(project::Project::load(m_dir));
    ASSERT_FALSE(r.ok());
    // The row number counts the disabled first row, so the refused row is row 2.
    EXPECT_EQ(r.error().message.rfind("Error row 2", 0), 0u) << r.error().message;
}

TEST_F(BankImageTest, MalformedFileStopsTheBuildWithFileAndLine) {
    for (const fs::path& broken : {parGen(), rules()}) {
        fs::remove(parGen());
        fs::remove(rules());
        write(broken, "<Root>\n<row Enable=\"Y\">\n</Root>");
        auto r = Build_Bank_Image(project::Project::load(m_dir));
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().message.find(broken.string()), std::string::npos) << r.error().message;
        EXPECT_NE(r.error().message.find("line 3"), std::string::npos) << r.error().message;
    }
}

TEST_F(BankImageTest, SaveCreatesTheBinFolderAndReportsWhatCannotBeWritten) {
    const Bytes img = build();
    const fs::path target = project::bankFilePath(m_dir);
    EXPECT_EQ(target, m_dir / "bin" / "bank.bin");
    // Save_Bank_File returns an empty Status on success and creates the bin folder, which the
    // fresh folder does not yet have.
    ASSERT_FALSE(Save_Bank_File(target, img));
    EXPECT_EQ(*common::readWholeFile(target), std::string(img.begin(), img.end()));

    // A read-only bank.bin is reported and kept.
    fs::permissions(target,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const Bytes other(2460, 7);
    auto e = Save_Bank_File(target, other);
    ASSERT_TRUE(e);
    EXPECT_NE(e->message.find("bank.bin"), std::string::npos);
    // The failed write must leave the earlier content, so the size is still the first image's.
    EXPECT_EQ(fs::file_size(target), img.size());

    // "bin" that is a file: the folder cannot be created. (Windows removes no read-only file.)
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    fs::remove_all(m_dir / "bin");
    write(m_dir / "bin", "x");
    e = Save_Bank_File(target, img);
    ASSERT_TRUE(e);
    EXPECT_NE(e->message.find("bin"), std::string::npos);
    text::TextTable texts;
    texts.set(2436, "Schreibfehler: ");
    e = Save_Bank_File(target, img, texts);
    ASSERT_TRUE(e);
    // Text 2436 replaces the message prefix, which is then followed by the target path and ": ".
    EXPECT_EQ(e->message.rfind("Schreibfehler: " + target.string() + ": ", 0), 0u) << e->message;
}

TEST(BankImageChecksum, IsThePlainSumOfTheBlockBytes) {
    Bytes block(2048, 0);
    EXPECT_EQ(blockChecksum(block.data()), 0u);
    block[0] = 0xFF;
    block[0x7FB] = 2;
    // 0xFF + 2 = 0x101, and the 9 at 0x7FC is not part of the sum.
    block[0x7FC] = 9;  // the checksum field itself is not summed
    EXPECT_EQ(blockChecksum(block.data()), 0x101u);
}

TEST_F(BankImageTest, DecoderReadsBackWhatWasBuiltAndSpotsDamage) {
    writeParGen("<PROFINET_NAME_STA>io-1</PROFINET_NAME_STA>");
    writeRules(
        row(R"(Enable="Y" IP_Address="10.0.0.2" EnableElectronicKey="Y" ElectronicKey="1,2,3")"));
    Bytes img = build();
    auto d = decodeBankImage(img);
    ASSERT_TRUE(d.ok());
    // 2457 is 2450 plus the three key bytes and their four-byte header.
    EXPECT_EQ(d->size, 2457u);
    EXPECT_TRUE(d->checksumOk());
    EXPECT_EQ(dottedText(d->profinetIp), "192.168.0.6");
    EXPECT_EQ(d->ports, (std::array<std::uint16_t, 3>{5000, 44818, 44818}));
    EXPECT_EQ(d->tableAddress, 0x68800u);
    EXPECT_EQ(d->nameOfStation, "io-1");
    ASSERT_EQ(d->connections.size(), 1u);
    EXPECT_EQ(dottedText(d->connections[0].ip), "10.0.0.2");
    ASSERT_TRUE(d->connections[0].key);
    EXPECT_EQ(byteListText(*d->connections[0].key), "0x01,0x02,0x03");
    EXPECT_FALSE(d->connections[0].data);
    EXPECT_TRUE(d->problems.empty());

    img[0x130] ^= 1;
    // Flipping a byte breaks the checksum, and the changed key address makes the decoder drop the
    // key and report a problem.
    img[2048 + 32] = 0x00;  // key address now 0x68900: inside the table
    d = decodeBankImage(img);
    ASSERT_TRUE(d.ok());
    EXPECT_FALSE(d->checksumOk());
    EXPECT_FALSE(d->connections[0].key);
    EXPECT_FALSE(d->problems.empty());

    // 2449 bytes is shorter than any built image, and decoding must fail outright.
    EXPECT_FALSE(decodeBankImage(std::span(img.data(), 2449)).ok());
}

}  // namespace
}  // namespace quillon::image
