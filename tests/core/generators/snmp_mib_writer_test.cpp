/*
 * Tests the SNMP MIB writer by writing SNMP_Trap.xml into a fresh temporary folder for each test,
 * running writeMibFile on the loaded project and checking the output. Checks are made per line,
 * byte for byte against a golden fixture, and through the smilint and mibdump compilers. Row,
 * section and trapFile build the XML. The fixture's generate and refusal helpers run the writer
 * and return either the written text or the refusal message. Each helper call loads the project
 * again, so a test must write its trap file before calling generate or refusal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/common/xml_file.h"
#include "core/generators/snmp_mib_writer.h"
#include "core/project/project.h"
#include "core/text/text_table.h"

namespace quillon::generators {
namespace {

namespace fs = std::filesystem;

// A row element of SNMP_Trap.xml; nullptr leaves the attribute out.
struct Row {
    // The defaults describe an enabled Int row, so each test spells out only the fields it varies.
    const char* enable = "Y";
    const char* type = "Int";
    const char* description = nullptr;
};

// Emits one section with a row element per Row, in input order, and leaves out each attribute
// whose field is null. For example, Row{"Y", "Int", "speed"} becomes <row Enable="Y"
// Community_Name="public" Type="Int" Description="speed"/>.
std::string section(const char* name, const std::vector<Row>& rows) {
    std::string s = std::string("<") + name + ">\n";
    for (const Row& r : rows) {
        s += "\t<row";
        if (r.enable)
            s += std::string(" Enable=\"") + r.enable + "\"";
        s += " Community_Name=\"public\"";
        if (r.type)
            s += std::string(" Type=\"") + r.type + "\"";
        if (r.description)
            s += std::string(" Description=\"") + r.description + "\"";
        s += "/>\n";
    }
    return s + "</" + name + ">\n";
}

// The Read section always comes before the Write section, and the version comment follows the
// closing root tag.
std::string trapFile(const std::vector<Row>& read, const std::vector<Row>& write) {
    return "<SNMP_Trap>\n" + section("SNMP_Trap_Read", read) + section("SNMP_Trap_Write", write) +
           "</SNMP_Trap>\n<!--SW_VERSION = 1.000-->\n";
}

class SnmpMibTest : public ::testing::Test {
  public:
    void SetUp() override {
        // The folder is named after the running test so tests never share files, and remove_all
        // clears anything left by an earlier aborted run.
        m_dir = fs::temp_directory_path() /
                ("quillon_mib_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path trap() const { return m_dir / "SNMP_Trap.xml"; }
    fs::path target() const { return m_dir / "GATEWAY.mib"; }
    static void writeText(const fs::path& p, const std::string& text) {
        // Binary mode writes the text exactly, with no newline translation.
        std::ofstream(p, std::ios::binary) << text;
    }
    void writeTrap(const std::vector<Row>& read, const std::vector<Row>& write) const {
        writeText(trap(), trapFile(read, write));
    }

    // Writes the MIB from the current SNMP_Trap.xml and returns its text.
    std::string generate() const {
        // A Status holds a value only on failure. gtest evaluates the streamed st->message only
        // when the expectation fails, which is exactly when the value exists.
        const common::Status st = writeMibFile(project::Project::load(m_dir), target(), m_texts);
        EXPECT_FALSE(st.has_value()) << st->message;
        auto bytes = common::readWholeFile(target());
        // An unreadable target yields an empty string, so later assertions fail instead of
        // dereferencing an error.
        return bytes.ok() ? *bytes : std::string();
    }
    // The refusal message for the current SNMP_Trap.xml ("" when the MIB was written).
    std::string refusal() const {
        const common::Status st = writeMibFile(project::Project::load(m_dir), target(), m_texts);
        // A Status with no value means the MIB was written, and this returns an empty string.
        return st ? st->message : std::string();
    }

    fs::path m_dir;
    text::TextTable m_texts;
};

bool hasLine(const std::string& text, const std::string& line) {
    // Requiring CR LF on both sides matches a whole line rather than a substring. A line at the
    // very start of the file can never match. The argument may itself contain CR LF to check
    // consecutive lines.
    return text.find("\r\n" + line + "\r\n") != std::string::npos;
}

// As the expectations show, "speed" gets entry 1 and "label" gets entry 2 (lower-case "y" is
// accepted and a missing Type gives OCTET STRING). The row with an empty Type and no description
// gets the generated name bufferinval3. Entries are numbered only among kept rows. Each read entry
// yields a trapvalN notification, and the write entry yields none.
TEST_F(SnmpMibTest, EntriesFollowTheGeneratorsReadingRules) {
    // Read: enabled Int, disabled, without Enable (left out), "y" with a missing Type, an
    // empty Type; Write: enabled without description.
    writeTrap({{"Y", "Int", "speed"},
               {"N", "Int", "off"},
               {nullptr, "Int", "noenable"},
               {"y", nullptr, "label"},
               {"Y", "", nullptr}},
              {{"Y", "INT", nullptr}});
    const std::string mib = generate();
    EXPECT_TRUE(hasLine(mib,
                        "speed OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current "
                        "DESCRIPTION \"speed\" ::= { bufferinval 1 }"));
    EXPECT_TRUE(hasLine(mib,
                        "label OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS "
                        "current DESCRIPTION \"label\" ::= { bufferinval 2 }"));
    EXPECT_TRUE(hasLine(mib,
                        "bufferinval3 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only "
                        "STATUS current DESCRIPTION \"\" ::= { bufferinval 3 }"));
    EXPECT_TRUE(hasLine(mib,
                        "bufferoutval1 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write "
                        "STATUS current DESCRIPTION \"\" ::= { bufferoutval 1 }"));
    EXPECT_TRUE(hasLine(mib,
                        "trapval1 NOTIFICATION-TYPE OBJECTS { speed } STATUS current "
                        "DESCRIPTION \"speed\" ::= { trapsval 1 }"));
    EXPECT_TRUE(hasLine(mib,
                        "trapval3 NOTIFICATION-TYPE OBJECTS { bufferinval3 } STATUS current "
                        "DESCRIPTION \"\" ::= { trapsval 3 }"));
    // Three read entries give trapval1..trapval3, so a trapval4 would mean the write entry had
    // produced a notification.
    EXPECT_EQ(mib.find("trapval4"), std::string::npos);
    // The disabled row and the row without Enable must leave no trace, not even their
    // descriptions.
    EXPECT_EQ(mib.find("off"), std::string::npos);
    EXPECT_EQ(mib.find("noenable"), std::string::npos);
}

// With no SNMP_Trap.xml only the fixed module text is written, and its last lines must be exactly
// this tail.
TEST_F(SnmpMibTest, MissingFileOrSectionsGiveTheFixedPartsOnly) {
    const std::string fixedOnly = generate();  // no SNMP_Trap.xml
    const std::string tail =
        "\r\ntraps OBJECT IDENTIFIER ::= { application 2 }\r\n"
        " trapsval OBJECT IDENTIFIER ::= { traps 1 }\r\nEND\r\n";
    ASSERT_GE(fixedOnly.size(), tail.size());
    EXPECT_EQ(fixedOnly.substr(fixedOnly.size() - tail.size()), tail);
    EXPECT_TRUE(hasLine(fixedOnly,
                        " bufferinval OBJECT IDENTIFIER ::= { bufferin 9 }\r\n"
                        "bufferout OBJECT IDENTIFIER ::= { data 5 }"));
    EXPECT_TRUE(hasLine(fixedOnly, "         FROM RFC1155-SMI;\r\n\r\nidentity MODULE-IDENTITY"));
    // Equal counts of CR and LF guard against any bare LF line end.
    EXPECT_EQ(std::count(fixedOnly.begin(), fixedOnly.end(), '\n'),
              std::count(fixedOnly.begin(), fixedOnly.end(), '\r'));  // CR LF line ends only

    // A root with no sections must give exactly the same bytes as a missing file.
    writeText(trap(), "<SNMP_Trap/>");
    EXPECT_EQ(generate(), fixedOnly);
}

// Of 258 disabled rows, only indexes 255 and 256 are enabled. Only index 255 lies within the first
// 256 rows, so exactly one notification, trapval1, may appear.
TEST_F(SnmpMibTest, AtMostTheFirst256RowsOfEachSection) {
    std::vector<Row> rows(258, Row{"N", "Int", nullptr});
    rows[255].enable = "Y";  // the 256th row element
    rows[256].enable = "Y";
    writeTrap(rows, {});
    const std::string mib = generate();
    EXPECT_NE(mib.find("trapval1 "), std::string::npos);
    EXPECT_EQ(mib.find("trapval2"), std::string::npos);
}

// One configuration with entries in both tables, byte for byte.
TEST_F(SnmpMibTest, GoldenFile) {
    writeTrap({{"Y", "Int", "speed"}, {"N", "String", "spare"}, {"Y", "String", "status"}},
              {{"Y", "Int", "setpoint"}, {"Y", "String", nullptr}});
    std::string mib = generate();
    // The maker's web address is a build setting; the golden file holds the default.
    const std::string host = QUILLON_WEB_HOST;
    if (const auto at = mib.find(host); at != std::string::npos)
        mib.replace(at, host.size(), "www.korvane.example");
    const fs::path golden = fs::path(QUILLON_FIXTURES) / "mib" / "both_tables.mib";
    // With the environment variable set, the fixture is rewritten from the current output, so the
    // comparison below passes by construction.
    if (std::getenv("QUILLON_UPDATE_GOLDEN"))
        std::ofstream(golden, std::ios::binary) << mib;
    auto expected = common::readWholeFile(golden);
    ASSERT_TRUE(expected.ok()) << expected.error().message;
    EXPECT_EQ(mib, *expected) << "differs from " << golden;
}

// Each expected refusal is the text 1260, the row number within its section, the section label, a
// reason text and the offending name. Row numbers count disabled rows too: the refused "Speed" is
// row 2. In these cases, text 2460 goes with "a-b" and the 65-character name, while the
// 64-character name passes. Text 2461 goes with "speed" in both sections. Text 2462 goes with
// names the module already uses, including a generated name such as bufferinval2 that collides
// once a second read entry exists.
TEST_F(SnmpMibTest, DescriptionsThatWouldBreakTheModuleAreRefused) {
    const std::string p = m_texts.get(1260);
    const std::string read = "!! [" + m_texts.get(1208) + "] ";
    const std::string write = "!! [" + m_texts.get(1209) + "] ";
    const std::string longName(65, 'a');
    const std::string longestName(64, 'a');
    struct Case {
        std::vector<Row> read, write;
        std::string expected;  // empty: the MIB is written
    };
    const std::vector<Case> cases = {
        {{{"N", "Int", "x y"}, {"Y", "Int", "Speed"}},
         {},
         p + "2" + read + m_texts.get(2460) + "Speed"},
        {{}, {{"Y", "Int", "a-b"}}, p + "1" + write + m_texts.get(2460) + "a-b"},
        {{{"Y", "Int", longName.c_str()}}, {}, p + "1" + read + m_texts.get(2460) + longName},
        {{{"Y", "Int", longestName.c_str()}}, {}, ""},
        {{{"Y", "Int", "speed"}},
         {{"N", "Int", "x"}, {"Y", "Int", "speed"}},
         p + "2" + write + m_texts.get(2461) + "speed"},
        {{{"Y", "Int", "speed"}, {"Y", "Int", "speeD"}}, {}, ""},  // differs in case only
        {{{"Y", "Int", "countin"}}, {}, p + "1" + read + m_texts.get(2462) + "countin"},
        {{},
         {{"Y", "Int", "bufferoutblk8"}},
         p + "1" + write + m_texts.get(2462) + "bufferoutblk8"},
        {{{"Y", "Int", "enterprises"}}, {}, p + "1" + read + m_texts.get(2462) + "enterprises"},
        {{{"Y", "Int", "trapval1"}}, {}, p + "1" + read + m_texts.get(2462) + "trapval1"},
        {{{"Y", "Int", "trapval2"}}, {}, ""},  // no second notification
        {{}, {{"Y", "Int", "bufferinval2"}}, ""},
        {{{"Y", "Int", "a"}, {"Y", "Int", nullptr}},
         {{"Y", "Int", "bufferinval2"}},
         p + "1" + write + m_texts.get(2462) + "bufferinval2"},
        {{},
         {{"Y", "Int", nullptr}, {"Y", "Int", "bufferoutval1"}},
         p + "2" + write + m_texts.get(2462) + "bufferoutval1"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Removing the target first lets the existence check reflect only this case.
        fs::remove(target());
        writeTrap(cases[i].read, cases[i].write);
        EXPECT_EQ(refusal(), cases[i].expected) << "case " << i;
        EXPECT_EQ(fs::exists(target()), cases[i].expected.empty()) << "case " << i;
    }
}

TEST_F(SnmpMibTest, FailuresLeaveTheTargetAsItWas) {
    writeText(target(), "old");
    writeText(trap(), "<SNMP_Trap>\n<SNMP_Trap_Read>\n</SNMP_Trap>");
    const common::Status bad = writeMibFile(project::Project::load(m_dir), target(), m_texts);
    ASSERT_TRUE(bad);
    EXPECT_NE(bad->message.find("SNMP_Trap.xml, line 3"), std::string::npos) << bad->message;
    EXPECT_EQ(*common::readWholeFile(target()), "old");

    // "data" is already an identifier in the fixed part (bufferout refers to it), so this is
    // refused and the target again keeps "old".
    writeTrap({{"Y", "Int", "data"}}, {});
    EXPECT_TRUE(writeMibFile(project::Project::load(m_dir), target(), m_texts));
    EXPECT_EQ(*common::readWholeFile(target()), "old");

    writeTrap({}, {});
    // When the parent folder is missing, the failure names the path and the writer must not create
    // the folder.
    const fs::path nowhere = m_dir / "missing" / "GATEWAY.mib";
    const common::Status st = writeMibFile(project::Project::load(m_dir), nowhere, m_texts);
    ASSERT_TRUE(st);
    EXPECT_NE(st->message.find(nowhere.string()), std::string::npos) << st->message;
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
}

// The generated module through the real MIB compilers, with the standard modules of
// ../shared/mibs (the tools come without them).
class SnmpMibReaders : public SnmpMibTest {
  public:
    // The standard modules are found relative to the source tree, outside this test folder.
    static fs::path mibs() { return fs::path(QUILLON_SOURCE_DIR) / ".." / "shared" / "mibs"; }
    static bool haveTool(const std::string& name) {
        // command -v exits with 0 only when the tool is on PATH.
        return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
    }
    // Runs a shell command; returns its exit status and puts its output into `output`.
    int run(const std::string& command, std::string& output) const {
        const fs::path log = m_dir / "tool.log";
        // stdout and stderr both go to a log in the test folder, and std::system's raw return is
        // passed back.
        const int rc = std::system((command + " >'" + log.string() + "' 2>&1").c_str());
        auto text = common::readWholeFile(log);
        // Enough to see what went wrong; a broken module can give thousands of lines.
        output = text.ok() ? text->substr(0, 4000) : std::string();
        return rc;
    }
    void expectCompiles(const std::string& label) const {
        std::string out;
        // smilint: nothing at severity 3 or below (errors); lower severities are warnings.
        run("SMIPATH='" + mibs().string() + "' smilint -s -l 3 '" + target().string() + "'", out);
        EXPECT_EQ(out, "") << label << ": smilint";
        // pysmi: local sources only, and nothing borrowed from elsewhere on a failure.
        const fs::path outDir = m_dir / "pysmi";
        fs::remove_all(outDir);
        // The borrow folder is created empty, so mibdump finds nothing to borrow.
        fs::create_directories(m_dir / "borrow");
        const int rc =
            run("mibdump --mib-source='file://" + mibs().string() + "' --mib-borrower='file://" +
                    (m_dir / "borrow").string() + "' --destination-directory='" + outDir.string() +
                    "' '" + target().string() + "'",
                out);
        EXPECT_EQ(rc, 0) << label << ": mibdump\n" << out;
        // A zero exit alone is not enough; the summary line must report GATEWAY as created.
        EXPECT_NE(out.find("Created/updated MIBs: GATEWAY"), std::string::npos)
            << label << ": mibdump\n"
            << out;
        EXPECT_TRUE(fs::exists(outDir / "GATEWAY.py")) << label;
    }
};

TEST_F(SnmpMibReaders, GeneratedModulesCompile) {
    if (!fs::is_directory(mibs()))
        GTEST_SKIP() << "the standard MIB modules are missing: no folder " << mibs();
    for (const char* tool : {"smilint", "mibdump"})
        if (!haveTool(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/install-deps installs it)";

    // The first check compiles the module written without any SNMP_Trap.xml.
    generate();
    expectCompiles("no SNMP_Trap.xml");

    // "Bad name" sits in a disabled row, so it must not be refused.
    writeTrap({{"Y", "Int", "speed"}, {"N", "String", "Bad name"}, {"Y", "String", nullptr}},
              {{"Y", "Int", "setpoint"}, {"Y", "String", nullptr}});
    generate();
    expectCompiles("both tables");

    // Full tables, with the longest names and descriptions that differ in case only.
    std::vector<std::string> readNames, writeNames;
    for (int i = 0; i < 256; ++i) {
        // "n" plus 59 "x" plus a four-digit number makes 64 characters, the longest accepted name.
        readNames.push_back("n" + std::string(59, 'x') + std::to_string(1000 + i));  // 64
        writeNames.push_back("w" + std::to_string(i));
    }
    readNames[1] = "speeD";
    readNames[2] = "speed";
    // Only trapval1..trapval256 exist with 256 read entries, so trapval300 collides with nothing.
    writeNames[0] = "trapval300";
    std::vector<Row> read, write;
    for (int i = 0; i < 256; ++i) {
        // Every row with i divisible by 3 has no description and gets a generated name, and types
        // alternate between String and Int.
        read.push_back({"Y", i % 2 ? "Int" : "String", i % 3 ? readNames[i].c_str() : nullptr});
        // On the write side only the rows with i divisible by 3 carry a name, so most write
        // entries get generated names.
        write.push_back({"Y", "Int", i % 3 ? nullptr : writeNames[i].c_str()});
    }
    writeTrap(read, write);
    generate();
    expectCompiles("full tables");
}

}  // namespace
}  // namespace quillon::generators
