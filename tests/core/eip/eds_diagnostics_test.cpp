/*
 * Tests the diagnostic pass over raw EDS bytes. Each finding must come with the right line,
 * column, severity and rule, and messages come from a text table. The number of findings is
 * capped, and an unreadable file gives one finding without a place. Cases edit the clean file
 * kClean with edited(), work out the expected column from a piece of text on the line, and compare
 * the findings in order. expectAgrees then checks that the pass reports an error exactly when
 * readerRefuses says the reader would not use the file. That check also runs over every fixture,
 * with each line dropped or cut in turn.
 */
#include "core/eip/eds_diagnostics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "../../shared_eds.h"
#include "core/eip/eds_assembly.h"
#include "core/eip/eds_connections.h"
#include "core/eip/eds_file.h"
#include "core/text/text_table.h"

namespace quillon::eip {
namespace {

namespace fs = std::filesystem;

// What the commands refuse: `eds` a file without a usable connection, `eds-config` a listed
// connection whose configuration does not decode or does not fit.
bool readerRefuses(const std::string& bytes) {
    // With no usable connection the file is refused. Each connection that names a configuration
    // format has its size and format put into a TTargetConfig. A true result from DecodeTargetConf
    // or checkConfigFits counts as refusal. Connections without a format are not checked.
    const EdsDocument doc = readEdsDocument(decodeEdsBytes(bytes));
    if (doc.connections.List_Conn.empty())
        return true;
    for (const TConnData& c : doc.connections.List_Conn) {
        if (c.TargetConfFormat.empty())
            continue;
        TTargetConfig tc;
        tc.FileName = "x.eds";
        tc.Size = c.TargetConfSize;
        tc.Format = c.TargetConfFormat;
        if (DecodeTargetConf(tc, doc.text, '.') || checkConfigFits(tc, c.ConnIndex))
            return true;
    }
    return false;
}

std::string fileBytes(const fs::path& p) {
    // Read in binary mode so that CR LF pairs and byte order marks reach the decoder unchanged.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::int64_t lineCount(const std::string& bytes) {
    const auto lines = splitTextLines(decodeEdsBytes(bytes));
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(lines.size()));
}

// Agreement with the reader, and every finding inside the file.
void expectAgrees(const std::string& bytes, const std::string& what) {
    const EdsDiagnosis d = diagnoseEdsBytes(bytes, text::englishTexts());
    EXPECT_EQ(d.hasError(), readerRefuses(bytes)) << what;
    const std::int64_t lines = lineCount(bytes);
    for (const auto& x : d.diagnostics) {
        // Every finding in these tests must carry a place. Lines run from 1 to the line count, and
        // columns start at 1.
        ASSERT_TRUE(x.line && x.column) << what;
        EXPECT_GE(*x.line, 1) << what;
        EXPECT_LE(*x.line, lines) << what << ": " << x.rule;
        EXPECT_GE(*x.column, 1) << what;
        EXPECT_FALSE(x.message.empty()) << what;
    }
}

// A small file that reads without a finding; the cases below change one or two lines.
const std::vector<std::string> kClean = {
    "[Device]",                                              // 1
    "VendCode = 1;",                                         // 2
    "ProdType = 12;",                                        // 3
    "ProdCode = 34;",                                        // 4
    "MajRev = 1;",                                           // 5
    "MinRev = 1;",                                           // 6
    "ProdName = \"Adapter\";",                               // 7
    "[Params]",                                              // 8
    "Param1 = 0,,,0x0000,0xC6,1,\"Mode\",\"\",\"\",0,3,1;",  // 9
    "[Assembly]",                                            // 10
    "Assem1 = \"Config\",\"\",1,0x0000,,,8,Param1;",         // 11
    "[Connection Manager]",                                  // 12
    "Connection1 = 0x04010002,0x44640405,1000,8,,1000,8,,,,1,Assem1,\"Owner\",\"\","
    "\"20 04 24 96 2C 97 2C 98\";",  // 13
};

// Every line, the last included, ends in CR LF, the same way the edits count lines.
std::string join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

struct Expected {
    std::int64_t line;
    std::string needle;  // the column is where this text begins in the line ("" = end of line)
    EdsSeverity severity;
    std::string rule;
};

struct Case {
    std::string name;
    std::vector<std::pair<int, std::string>> edits;  // 1-based line, new text ("\x01" deletes)
    std::vector<Expected> expected;
    std::string prefix = {};  // bytes before the first line
};

std::vector<std::string> edited(const Case& c) {
    std::vector<std::string> lines = kClean;
    for (auto it = c.edits.rbegin(); it != c.edits.rend(); ++it) {
        const auto at = static_cast<std::size_t>(it->first - 1);
        if (it->second == "\x01")
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        else if (at < lines.size() && it->second.starts_with("+"))
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), it->second.substr(1));
        else
            lines[at] = it->second;
    }
    return lines;
}

using Found = std::tuple<std::int64_t, std::int64_t, EdsSeverity, std::string>;

std::vector<Found> found(const EdsDiagnosis& d) {
    std::vector<Found> f;
    for (const auto& x : d.diagnostics)
        f.emplace_back(x.line.value_or(0), x.column.value_or(0), x.severity, x.rule);
    return f;
}

// Short names keep the case table below readable.
const EdsSeverity E = EdsSeverity::Error;
const EdsSeverity W = EdsSeverity::Warning;
const EdsSeverity I = EdsSeverity::Info;

TEST(EdsDiagnostics, CleanFileHasNoFinding) {
    const EdsDiagnosis d = diagnoseEdsBytes(join(kClean), text::englishTexts());
    // The streamed message is evaluated only when the expectation fails, and then the list is not
    // empty.
    EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.front().message;
}

TEST(EdsDiagnostics, BrokenFilesGiveEachFaultWithItsPlaceAndRule) {
    // Fields 1 to 14 of kClean's Connection1 with a trailing comma. Cases append only a path and
    // the closing ";".
    const std::string conn =
        "Connection1 = 0x04010002,0x44640405,1000,8,,1000,8,,,,1,Assem1,"
        "\"Owner\",\"\",";
    const std::vector<Case> cases = {
        {"unterminated string",
         {{7, "ProdName = \"Adapter;"}},
         {{7, "\"", W, "unterminated-string"}, {7, "", W, "missing-semicolon"}}},
        {"missing semicolon", {{5, "MajRev = 1"}}, {{5, "", W, "missing-semicolon"}}},
        {"bad number in [Device]", {{2, "VendCode = 1x;"}}, {{2, "1x", W, "bad-number"}}},
        {"bad number in a parameter",
         {{9, "Param1 = 0,,,0x0000,0xZZ,1,\"Mode\",\"\",\"\",0,3,1;"}},
         {{9, "0xZZ", W, "bad-number"}}},
        {"parameter the configuration needs is missing",
         {{11, "Assem1 = \"Config\",\"\",1,0x0000,,,8,Param2;"}},
         {{11, "Param2", E, "reference-missing"}}},
        {"parameter with too few fields",
         {{9, "Param1 = 0,,,0x0000,0xC6,1,\"Mode\";"}},
         {{9, "Param1", E, "param-fields"}}},
        {"assembly that contains itself",
         {{11, "Assem1 = \"Config\",\"\",1,0x0000,,,8,Param1,8,Assem1;"}},
         {{11, "Assem1;", E, "assembly-cycle"}}},
        {"an unused assembly's missing parameter is a warning",
         {{12, "+Assem2 = \"Other\",\"\",1,0x0000,,,8,Param9;"}},
         {{12, "Param9", W, "reference-missing"}}},
        {"members and size disagree",
         {{11, "Assem1 = \"Config\",\"\",2,0x0000,,,8,Param1;"}},
         {{11, "2,", W, "assembly-size"}}},
        {"path token passed over",
         {{13, conn + "\"20 04 24 96 2C 97 2C 98 XY\";"}},
         {{13, "XY", W, "path-token"}}},
        {"unresolvable [ParamN] path token",
         {{13, conn + "\"20 04 24 96 2C 97 2C 98 [Param9]\";"}},
         {{13, "[Param9]", W, "path-token"}}},
        {"entry defined twice",
         {{10, "+Param1 = 0,,,0x0000,0xC6,1,\"Other\",\"\",\"\",0,3,1;"}},
         {{10, "Param1", W, "duplicate-entry"}}},
        {"no [Device]",
         {{1, "\x01"},
          {2, "\x01"},
          {3, "\x01"},
          {4, "\x01"},
          {5, "\x01"},
          {6, "\x01"},
          {7, "\x01"}},
         {{1, "[", W, "section-missing"}}},
        {"no [Connection Manager]", {{12, "\x01"}, {13, "\x01"}}, {{1, "[", E, "section-missing"}}},
        {"the only connection cannot be used",
         {{13, conn + "\"20 04\";"}},
         {{12, "[", E, "no-connections"}, {13, "Connection1", W, "connection-dropped"}}},
        {"sizes and RPI not stated",
         {{13,
           "Connection1 = 0x04010002,0x44640405,,,,,,,,,1,Assem1,\"Owner\",\"\","
           "\"20 04 24 96 2C 97 2C 98\";"}},
         {{13, "Connection1", I, "sizes-unknown"}}},
        {"a size naming a missing parameter",
         {{13,
           "Connection1 = 0x04010002,0x44640405,1000,Param5,,1000,8,,,,1,Assem1,\"Owner\","
           "\"\",\"20 04 24 96 2C 97 2C 98\";"}},
         {{13, "Connection1", I, "sizes-unknown"}, {13, "Param5", W, "reference-missing"}}},
        {"section header written inside a line",
         {{12, "Connections: [Connection Manager]"}},
         {{12, "[", W, "tolerated-reading"}}},
        {"byte Windows-1252 leaves unassigned",
         {{7, "ProdName = \"Ad\x81pter\";"}},
         {{7, "\x81", W, "encoding"}}},
        {"invalid UTF-8 after a UTF-8 mark",
         {{7, "ProdName = \"Ad\xC3pter\";"}},
         {{7, "\xC3", W, "encoding"}},
         "\xEF\xBB\xBF"},
        {"five faults in five sections",
         {{1, "+[File]"},
          {1, "+CreateDate = 01-01-2026"},
          {1, "+CreateTime = 12:00:00;"},
          {5, "MajRev = 1"},
          {9, "Param1 = 0,,,0x0000,0xZZ,1,\"Mode\",\"\",\"\",0,3,1;"},
          {11, "Assem1 = \"Config\",\"\",2,0x0000,,,8,Param1;"},
          {13, conn + "\"20 04 24 96 2C 97 2C 98 XY\";"}},
         {{2, "", W, "missing-semicolon"},
          {8, "", W, "missing-semicolon"},
          {12, "0xZZ", W, "bad-number"},
          {14, "2,", W, "assembly-size"},
          {16, "XY", W, "path-token"}}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = edited(c);
        const std::string bytes = c.prefix + join(lines);
        std::vector<Found> want;
        for (const Expected& e : c.expected) {
            const std::string& line = lines.at(static_cast<std::size_t>(e.line - 1));
            // An empty needle puts the column just past the last character: "MajRev = 1" has 10
            // characters, so the column is 11.
            const auto at = e.needle.empty() ? line.size() : line.find(e.needle);
            ASSERT_NE(at, std::string::npos) << c.name;
            want.emplace_back(e.line, static_cast<std::int64_t>(at) + 1, e.severity, e.rule);
        }
        const EdsDiagnosis d = diagnoseEdsBytes(bytes, text::englishTexts());
        // Findings are compared as an ordered list, so the pass's order of reporting is part of
        // what is tested.
        EXPECT_EQ(found(d), want) << c.name;
        expectAgrees(bytes, c.name);
    }
}

TEST(EdsDiagnostics, NestingDeeperThanTheReaderFollowsIsAnError) {
    std::vector<std::string> lines = kClean;
    lines[10] = "Assem1 = \"Config\",\"\",1,0x0000,,,8,Assem2;";
    // Assem1 contains Assem2 and so on up to Assem18, which contains Param1: eighteen levels.
    // Assemk goes at index 9 + k, right after the assembly that contains it, which pushes
    // [Connection Manager] further down.
    for (int k = 2; k <= 18; ++k)
        lines.insert(lines.begin() + 10 + k - 1,
                     "Assem" + std::to_string(k) + " = \"N\",\"\",1,0x0000,,,8," +
                         (k < 18 ? "Assem" + std::to_string(k + 1) : std::string("Param1")) + ";");
    const std::string bytes = join(lines);
    const EdsDiagnosis d = diagnoseEdsBytes(bytes, text::englishTexts());
    // Exactly one error, and it must be the depth rule. Findings of lower severity are allowed.
    ASSERT_EQ(d.errors, 1);
    for (const auto& x : d.diagnostics) {
        if (x.severity == E) {
            EXPECT_EQ(x.rule, "assembly-depth");
        }
    }
    expectAgrees(bytes, "deep nesting");
}

TEST(EdsDiagnostics, MessagesComeFromTheTextTableAndFindingsAreCapped) {
    text::TextTable texts;
    // The missing-semicolon finding below takes its text from this entry, with %1 replaced by the
    // key, MajRev.
    texts.set(2317, "ohne Semikolon: %1");
    std::vector<std::string> lines = kClean;
    lines[4] = "MajRev = 1";
    EdsDiagnosis d = diagnoseEdsBytes(join(lines), texts);
    ASSERT_EQ(d.diagnostics.size(), 1u);
    EXPECT_EQ(d.diagnostics[0].message, "ohne Semikolon: MajRev");

    // Thousands of faults: at most 1000 findings, the last one saying so, the error kept.
    lines = kClean;
    // Param2 does not exist, and Assem1 is the configuration assembly, so this gives the one
    // error.
    lines[10] = "Assem1 = \"Config\",\"\",1,0x0000,,,8,Param2;";
    // Each of the 3000 lines, put right after [Device], opens a string it never closes and has no
    // ";", which gives far more findings than the cap.
    for (int k = 0; k < 3000; ++k)
        lines.insert(lines.begin() + 1, "Key" + std::to_string(k) + " = \"open");
    d = diagnoseEdsBytes(join(lines), text::englishTexts());
    EXPECT_EQ(d.diagnostics.size(), kMaxEdsDiagnostics);
    EXPECT_EQ(d.diagnostics.back().rule, "too-many-diagnostics");
    // The error is still counted even though the list of findings was cut before it could appear.
    EXPECT_EQ(d.errors, 1);
}

TEST(EdsDiagnostics, UnreadableFileIsOneErrorWithoutPlace) {
    const EdsDiagnosis d = diagnoseEdsFile("/no/such/file.eds", text::englishTexts());
    ASSERT_EQ(d.diagnostics.size(), 1u);
    EXPECT_EQ(d.diagnostics[0].rule, "file-unreadable");
    EXPECT_FALSE(d.diagnostics[0].line);
    EXPECT_TRUE(d.hasError());
}

// Every EDS file of the tests, and each EtherNet/IP one with one line left out or cut short:
// the pass has an error exactly when the reader refuses.
TEST(EdsDiagnostics, AgreesWithTheReaderOnEveryTestFile) {
    std::vector<fs::path> files;
    // Every .eds file under the fixtures folder, at any depth.
    for (const auto& e : fs::recursive_directory_iterator(QUILLON_FIXTURES))
        if (e.path().extension() == ".eds")
            files.push_back(e.path());
    // The assertion keeps the test from passing with an empty or wrong fixtures folder.
    ASSERT_GE(files.size(), 3u);
    for (const auto& f : files) {
        const std::string bytes = fileBytes(f);
        expectAgrees(bytes, f.string());
        // The EtherNet/IP files are small; a CANopen file has no connection to vary.
        if (f.parent_path().filename() == "canopen")
            continue;
        // The raw bytes are split and joined again without decoding, so each variant is still a
        // byte string for expectAgrees.
        const auto lines = splitTextLines(bytes);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            auto without = lines;
            without.erase(without.begin() + static_cast<std::ptrdiff_t>(k));
            expectAgrees(joinLines(without), f.string() + " without line " + std::to_string(k + 1));
            auto cut = lines;
            // The line keeps its first half, rounded down; a 13-character line keeps 6.
            cut[k] = cut[k].substr(0, cut[k].size() / 2);
            expectAgrees(joinLines(cut), f.string() + " cut at line " + std::to_string(k + 1));
        }
    }
}

TEST(EdsSharedDiagnostics, AgreesWithTheReaderOnMakersFiles) {
    QUILLON_NEEDS_SHARED_EDS();
    // The count makes the test fail when the folder holds no .eds file, instead of passing with
    // nothing checked.
    int files = 0;
    for (const auto& e : fs::directory_iterator(quillon::testing::sharedEdsDir())) {
        if (e.path().extension() != ".eds")
            continue;
        ++files;
        expectAgrees(fileBytes(e.path()), e.path().string());
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace quillon::eip
