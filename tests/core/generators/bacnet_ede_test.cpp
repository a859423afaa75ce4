/*
 * Tests the BACnet EDE export. Write_BACnet_EDE and BACnet_EDE_Text read ParGen.xml and
 * BACnet_Slave_SetAccess.xml from a project folder and produce semicolon-separated text with CR LF
 * line ends. Each test writes its inputs into a fresh TempDir, builds the input for a
 * configuration named Plant1, and passes the fixed kTime, so the whole output can be compared byte
 * for byte. readEde parses the result by position to check that the layout holds, and column()
 * finds values by header name. Texts that would break the layout are refused with a message naming
 * where they came from, and no output file is written.
 */
#include <gtest/gtest.h>

#include "../../support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/generators/bacnet_ede.h"
#include "core/text/text_table.h"

namespace quillon::generators {
namespace {

namespace fs = std::filesystem;

struct TempDir : quillon::testing::TempDir {
    // Loads the project from the folder on each call, so files written after an earlier call are
    // seen.
    EdeInput input() const { return {project::Project::load(path), "Plant1"}; }
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fixed time keeps the timestamp line, and so the whole output, the same between runs.
const EdeTime kTime{2026, 11, 3, 7, 5, 9};

// Position, Bit, Length and Swap are fixed; only the type, unit and mnemonic vary between rows.
std::string row(const std::string& type, const std::string& unit, const std::string& mnemonic) {
    return "<row Data_Type=\"" + type + "\" Eng_Unit=\"" + unit +
           "\" Position=\"0\" Bit=\"0\" Length=\"1\" Swap=\"N\" Mnemonic=\"" + mnemonic + "\"/>";
}

// Wraps rows in the read and write tables under the root element the export reads.
std::string tables(const std::string& read, const std::string& write) {
    return "<BACnet_to_Modbus><BACnet_in_Read>" + read + "</BACnet_in_Read><BACnet_in_Write>" +
           write + "</BACnet_in_Write></BACnet_to_Modbus>";
}

std::string parGen(const std::string& elements) {
    return "<ParGen>" + elements + "</ParGen>";
}

// A positional EDE reader as engineering tools read the layout: five lines skipped, the layout
// version from the sixth, the column names from the eighth, then the objects by position.
struct EdeFile {
    std::string layoutVersion;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> objects;
};

// Splits on every semicolon with no quoting, so a semicolon inside a value would shift every later
// column.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == ';') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);  // after the last ";": empty
    return out;
}

EdeFile readEde(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only CR LF ends a line; text after the last CR LF is left over, and the check below fails on
    // it.
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    EdeFile f;
    // Fewer than eight lines means there is no column header, so the result is returned empty.
    if (lines.size() < 8)
        return f;
    const auto version = fields(lines[5]);
    EXPECT_EQ(version[0], "VERSION_OF_LAYOUT");
    f.layoutVersion = version[1];
    // The column header line has two characters before the first name, which are dropped here. Its
    // trailing semicolon leaves an empty last field, which is removed next.
    f.columns = fields(lines[7].substr(2));
    f.columns.pop_back();
    for (std::size_t i = 8; i < lines.size(); ++i) {
        auto o = fields(lines[i]);
        // Each object line holds 16 fields plus the empty one after its trailing semicolon.
        EXPECT_EQ(o.size(), 17u) << lines[i];
        o.pop_back();
        f.objects.push_back(o);
    }
    return f;
}

std::string column(const EdeFile& f, std::size_t object, const std::string& name) {
    for (std::size_t c = 0; c < f.columns.size(); ++c)
        if (f.columns[c] == name)
            return f.objects.at(object).at(c);
    // Reports a missing column as a test failure and returns empty text so the caller can go on.
    ADD_FAILURE() << "no column " << name;
    return {};
}

TEST(BacnetEde, GoldenFileReadByPosition) {
    TempDir dir;
    // BACnet_Type 0 takes the device instance from BACnet_DEV_IDE, 1234, so the serial id 77 goes
    // unused.
    dir.write("ParGen.xml",
              parGen("<BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>1234</BACnet_DEV_IDE>"
                     "<BACnet_Ser_DEV_IDE>77</BACnet_Ser_DEV_IDE>"));
    // Seven objects over both tables: varied types and units, a type with odd blanks and case, an
    // empty mnemonic, an empty unit and an unknown type.
    dir.write("BACnet_Slave_SetAccess.xml",
              tables(row("Analog Input", "62", "Temperature_Room_North") +
                         row("Analog Value", "98", "Valve") + row(" multi state value ", "95", "") +
                         row("Analog Value", "", "Mode"),
                     row("Analog Value", "62", "Setpoint") + row("Binary Out", "95", "Pump") +
                         row("Nonsense", "", "Odd")));
    const fs::path out = dir.path / "Plant1.csv";
    // The returned Status is empty on success.
    ASSERT_FALSE(Write_BACnet_EDE(dir.input(), out, kTime));
    const std::string text = readFile(out);
    EXPECT_EQ(text, readFile(fs::path(QUILLON_FIXTURES) / "ede" / "plant1.csv"));

    const EdeFile f = readEde(text);
    EXPECT_EQ(f.layoutVersion, "2");
    ASSERT_EQ(f.columns.size(), 16u);
    ASSERT_EQ(f.objects.size(), 7u);
    // The keyname keeps the whole mnemonic, while the object-name is cut to its first 16
    // characters, Temperature_Room.
    EXPECT_EQ(column(f, 0, "keyname"), "1234_Temperature_Room_North_0");
    EXPECT_EQ(column(f, 0, "object-name"), "Temperature_Room");
    EXPECT_EQ(column(f, 0, "unit-code"), "62");
    EXPECT_EQ(column(f, 0, "present-value-default"), "");
    // Analog values numbered 0, 1 in the read table and 2 in the write table.
    EXPECT_EQ(column(f, 1, "object-instance"), "0");
    EXPECT_EQ(column(f, 3, "object-instance"), "1");
    EXPECT_EQ(column(f, 4, "object-instance"), "2");
    // Lower case with blanks; an empty mnemonic gives two underscores in the keyname.
    EXPECT_EQ(column(f, 2, "object-type"), "19");
    EXPECT_EQ(column(f, 2, "keyname"), "1234__0");
    // An unknown type counts on from the analog inputs.
    EXPECT_EQ(column(f, 6, "object-type"), "0");
    EXPECT_EQ(column(f, 6, "object-instance"), "1");

    // Writing twice gives the same numbering.
    ASSERT_FALSE(Write_BACnet_EDE(dir.input(), out, kTime));
    EXPECT_EQ(readFile(out), text);
}

TEST(BacnetEde, SettingsFromParGen) {
    struct Case {
        std::string elements;
        std::string device;
        std::string name;  // object-name of the long mnemonic
    };
    const std::string longName = "Temperature_Room_North_Wing_Floor_Three";  // 39 characters
    // Type 1 takes the device from BACnet_Ser_DEV_IDE, and type 0 takes it from BACnet_DEV_IDE; an
    // empty type or one that is not a number acts as 0. A BACnet_Desc_Chars_Limit of 1 widens the
    // cut from 16 to 32 characters, and a limit that is not a number keeps 16.
    const std::vector<Case> cases = {
        {"", "", "Temperature_Room"},
        {"<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>5</BACnet_DEV_IDE>"
         "<BACnet_Ser_DEV_IDE>9</BACnet_Ser_DEV_IDE>",
         "9", "Temperature_Room"},
        {"<BACnet_Type>abc</BACnet_Type><BACnet_DEV_IDE>5</BACnet_DEV_IDE>"
         "<BACnet_Ser_DEV_IDE>9</BACnet_Ser_DEV_IDE>",
         "5", "Temperature_Room"},
        {"<BACnet_Type></BACnet_Type><BACnet_DEV_IDE>5</BACnet_DEV_IDE>"
         "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>",
         "5", "Temperature_Room_North_Wing_Floo"},
        {"<BACnet_Desc_Chars_Limit>yes</BACnet_Desc_Chars_Limit>", "", "Temperature_Room"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("ParGen.xml", parGen(c.elements));
        dir.write("BACnet_Slave_SetAccess.xml", tables(row("Analog Input", "1", longName), ""));
        const auto text = BACnet_EDE_Text(dir.input(), kTime);
        ASSERT_TRUE(text) << text.error().message;
        const EdeFile f = readEde(*text);
        ASSERT_EQ(f.objects.size(), 1u);
        EXPECT_EQ(column(f, 0, "device obj.-instance"), c.device) << c.elements;
        EXPECT_EQ(column(f, 0, "object-name"), c.name) << c.elements;
        // The description is cut the same way as the object-name.
        EXPECT_EQ(column(f, 0, "description"), c.name);
        // The keyname joins the device, the uncut mnemonic and the instance with underscores.
        EXPECT_EQ(column(f, 0, "keyname"), c.device + "_" + longName + "_0");
    }
}

TEST(BacnetEde, CutCountsCharactersAndWritesWindows1252) {
    TempDir dir;
    // 18 characters, "é" (two UTF-8 bytes) the 16th.
    dir.write("BACnet_Slave_SetAccess.xml",
              tables(row("Analog Input", "1", "Temperature_Rooé_X"), ""));
    const auto text = BACnet_EDE_Text(dir.input(), kTime);
    ASSERT_TRUE(text) << text.error().message;
    const EdeFile f = readEde(*text);
    // The output is in Windows-1252, so é is the single byte E9.
    EXPECT_EQ(column(f, 0, "object-name"), "Temperature_Roo\xE9");
    EXPECT_EQ(column(f, 0, "keyname"), "_Temperature_Roo\xE9_X_0");
}

TEST(BacnetEde, RefusesTextsThatCorruptTheFile) {
    struct Case {
        std::string parGen, read, project;
        std::vector<std::string> named;  // parts of the message
    };
    // Each case puts one forbidden text in one place: a semicolon, a double quote or a line break
    // arriving through XML entities, a character Windows-1252 cannot hold, or a semicolon in
    // ParGen or in the configuration name.
    const std::vector<Case> cases = {
        {"",
         row("Analog Input", "1", "a;b"),
         "Plant1",
         {"BACnet_Slave_SetAccess.xml, BACnet_in_Read row 1, Mnemonic", "\";\""}},
        {"",
         row("Analog Input", "1", "ok") + row("Analog Input", "6;2", "b"),
         "Plant1",
         {"BACnet_in_Read row 2, Eng_Unit"}},
        {"", row("Analog Input", "1", "a&quot;b"), "Plant1", {"Mnemonic", "double quote"}},
        {"", row("Analog Input", "1", "a&#10;b"), "Plant1", {"Mnemonic", "line break"}},
        {"",
         row("Analog Input", "1",
             "a\xE2\x82\xAC"
             "b\xE2\x88\x9A"),
         "Plant1",
         {"Mnemonic", "\xE2\x88\x9A"}},
        {"<BACnet_DEV_IDE>1;2</BACnet_DEV_IDE>", "", "Plant1", {"ParGen.xml, BACnet_DEV_IDE"}},
        {"", "", "Plant;1", {"the configuration name"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("ParGen.xml", parGen(c.parGen));
        dir.write("BACnet_Slave_SetAccess.xml", tables(c.read, ""));
        EdeInput in = dir.input();
        in.projectName = c.project;
        const fs::path out = dir.path / "out.csv";
        const common::Status st = Write_BACnet_EDE(in, out, kTime);
        // A set Status means the export was refused; the message must name each listed part, and
        // no file may be left behind.
        ASSERT_TRUE(st) << c.read;
        for (const std::string& part : c.named)
            EXPECT_NE(st->message.find(part), std::string::npos) << st->message;
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST(BacnetEde, MissingFilesAndSections) {
    TempDir dir;
    // With neither input file present, the export still succeeds, giving a header and no objects.
    auto text = BACnet_EDE_Text(dir.input(), kTime);
    ASSERT_TRUE(text);
    EXPECT_TRUE(readEde(*text).objects.empty());
    // kTime appears as hours:minutes:seconds followed by day/month/year, then empty fields.
    EXPECT_NE(text->find("TIMESTAMP_OF_LAST_CHANGE;07:05:09 03/11/2026;;;;;;\r\n"),
              std::string::npos);
    // A file holding only the write table is read, and the missing read table is no error.
    dir.write("BACnet_Slave_SetAccess.xml", "<BACnet_to_Modbus><BACnet_in_Write>" +
                                                row("Analog Out", "", "w") +
                                                "</BACnet_in_Write></BACnet_to_Modbus>");
    text = BACnet_EDE_Text(dir.input(), kTime);
    ASSERT_TRUE(text);
    EXPECT_EQ(readEde(*text).objects.size(), 1u);
    // Broken XML is an error naming the file, not an empty export.
    dir.write("BACnet_Slave_SetAccess.xml", "<BACnet_to_Modbus><broken");
    text = BACnet_EDE_Text(dir.input(), kTime);
    ASSERT_FALSE(text);
    EXPECT_NE(text.error().message.find("BACnet_Slave_SetAccess.xml"), std::string::npos);
}

}  // namespace
}  // namespace quillon::generators
