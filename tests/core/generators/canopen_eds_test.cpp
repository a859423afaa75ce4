/*
 * Tests the CANopen EDS generator. Each test writes PDO and SDO server XML files into a temporary
 * project folder, generates the EDS, and reads it back with a small CiA 306 reader that collects
 * rule violations as text instead of failing. readAndCrossCheck first splits the text into
 * upper-cased sections of key=value pairs. It then checks the object lists against the object
 * sections, record sub-index counts against their sub-sections, and PDO mapping entries against
 * their targets. EdsFolder ties the fixture paths to one generate call, which returns either the
 * written text or the error message. Other tests pin exact blocks, the golden file, the 30-PDO
 * cap, and that refusals leave an existing target untouched.
 */
#include <gtest/gtest.h>

#include "../../support/temp_dir.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/common/xml_file.h"
#include "core/generators/canopen_eds.h"
#include "core/project/project.h"
#include "core/text/text_table.h"

namespace quillon::generators {
namespace {

namespace fs = std::filesystem;
using quillon::testing::TempDir;
using quillon::testing::writeText;

// Returns a marker text instead of failing when the file cannot be read, so an equality check
// against a missing file shows the path in its failure output.
std::string readText(const fs::path& p) {
    auto r = common::readWholeFile(p);
    return r ? *r : "(missing " + p.string() + ")";
}

// --- A CiA 306 reader: sections of key=value lines, and the rules a CANopen tool applies ---

struct Eds {
    // Keyed by upper-cased section name, so [1400sub3] and [1400SUB3] are the same entry; keys
    // inside a section keep their written case.
    std::map<std::string, std::map<std::string, std::string>> sections;  // upper-cased names
    // Each rule violation found, as a readable message; an empty list means every check passed.
    std::vector<std::string> problems;

    bool has(const std::string& s) const { return sections.count(s) > 0; }
    // Returns an empty string both for a missing section and for a missing key, so parseEdsNumber
    // on the result gives nullopt in either case.
    std::string get(const std::string& s, const std::string& key) const {
        auto it = sections.find(s);
        if (it == sections.end())
            return {};
        auto k = it->second.find(key);
        return k == it->second.end() ? std::string() : k->second;
    }
};

// Upper-cases byte by byte; the cast to unsigned char keeps std::toupper defined for bytes above
// 0x7F.
std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// long long: values up to 0xFFFFFFFF must parse where long has 32 bits (Windows).
std::optional<long long> parseEdsNumber(const std::string& v) {
    // Accepts decimal, or hex after 0x or 0X, with nothing trailing: "0x0007" gives 7, "0xZZ"
    // makes stoll throw and gives nullopt, and "0x" alone is read as decimal, stops after one
    // digit and is rejected.
    if (v.empty())
        return std::nullopt;
    std::size_t used = 0;
    try {
        const bool isHex = v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X');
        const long long n = std::stoll(isHex ? v.substr(2) : v, &used, isHex ? 16 : 10);
        // The consumed count must cover the whole text after any prefix, so trailing characters
        // fail instead of being ignored.
        if (used != (isHex ? v.size() - 2 : v.size()))
            return std::nullopt;
        return n;
    } catch (...) {
        return std::nullopt;
    }
}

// Parses the file and checks it the way a CANopen configuration tool would.
Eds readAndCrossCheck(const std::string& text) {
    Eds eds;
    auto problem = [&](const std::string& p) { eds.problems.push_back(p); };
    // Every LF must follow a CR and every CR must precede an LF; each offending byte is reported
    // with its offset before the text is split into lines.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ||
            (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            problem("line end other than CR LF at byte " + std::to_string(i));
    std::string current;
    std::istringstream in(text);
    std::string line;
    // getline splits on LF only, so the CR left at the end of each CR LF line is removed next.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line.front() == '[') {
            // The header is taken as everything between the first and the last character, then
            // upper-cased for lookups.
            current = upper(line.substr(1, line.size() - 2));
            if (eds.sections.count(current))
                problem("section [" + current + "] twice");
            // Creates the section even when no keys follow, so an empty list or record still
            // counts as present.
            eds.sections[current];
            continue;
        }
        const auto eq = line.find('=');
        // A line without = has no key, and a key line before any header has no section to go into.
        if (eq == std::string::npos || current.empty()) {
            problem("stray line " + line);
            continue;
        }
        auto& sec = eds.sections[current];
        // emplace keeps the first value of a repeated key and reports the repeat.
        if (!sec.emplace(line.substr(0, eq), line.substr(eq + 1)).second)
            problem("key " + line.substr(0, eq) + " twice in [" + current + "]");
    }

    // Object lists: SupportedObjects entries, each a parsable index, naming exactly the objects.
    std::set<long> listed;
    // Each list needs a SupportedObjects count n and entries 1..n, and the section must hold
    // exactly n+1 keys; SupportedObjects=1 plus 1=0x1000 is 2 keys. listed is shared by all three
    // lists, so an index named twice, even in different lists, is reported.
    for (const char* list : {"MANDATORYOBJECTS", "OPTIONALOBJECTS", "MANUFACTUREROBJECTS"}) {
        const auto n = parseEdsNumber(eds.get(list, "SupportedObjects"));
        if (!n) {
            problem(std::string("no SupportedObjects in ") + list);
            continue;
        }
        if (static_cast<long>(eds.sections[list].size()) != *n + 1)
            problem(std::string("count of ") + list);
        for (long k = 1; k <= *n; ++k) {
            const auto idx = parseEdsNumber(eds.get(list, std::to_string(k)));
            if (!idx || !listed.insert(*idx).second)
                problem(std::string("entry ") + std::to_string(k) + " of " + list);
        }
    }
    std::set<long> objects;
    std::map<long, std::set<long>> subs;  // object -> sub-indexes with a section
    for (const auto& [name, keys] : eds.sections) {
        // A name counts as an object only when its first four characters are hex digits and it is
        // either exactly four long or continues with SUB; sections such as DEVICEINFO fail the hex
        // test and are skipped.
        const bool objectName =
            name.size() >= 4 &&
            std::all_of(name.begin(), name.begin() + 4,
                        [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }) &&
            (name.size() == 4 || name.substr(4, 3) == "SUB");
        if (!objectName)
            continue;
        const long idx = std::stol(name.substr(0, 4), nullptr, 16);
        if (name.size() == 4) {
            objects.insert(idx);
        } else {
            // The text after SUB is read as hex, so 2002SUBA is sub-index 10. An unparsable
            // sub-index is still recorded, as -1, so the SubNumber count includes that section.
            const auto sub = parseEdsNumber("0x" + name.substr(7));
            if (!sub || *sub > 254)
                problem("bad sub-index in [" + name + "]");
            subs[idx].insert(sub.value_or(-1));
        }
        const auto type = parseEdsNumber(keys.count("ObjectType") ? keys.at("ObjectType") : "");
        if (!type || keys.count("ParameterName") == 0) {
            problem("[" + name + "] lacks ParameterName or ObjectType");
            continue;
        }
        // ObjectType 7 (variable) needs DataType and AccessType and a numeric DataType; 8 and 9
        // (array, record) may only be whole objects, not sub-sections; any other value is
        // reported.
        if (*type == 7) {
            for (const char* k : {"DataType", "AccessType"})
                if (!keys.count(k))
                    problem("[" + name + "] lacks " + k);
            if (!parseEdsNumber(keys.count("DataType") ? keys.at("DataType") : ""))
                problem("[" + name + "] DataType does not parse");
        } else if (*type == 8 || *type == 9) {
            if (name.size() != 4)
                problem("record as sub-object [" + name + "]");
        } else {
            problem("[" + name + "] ObjectType");
        }
        // Only values beginning with 0x are checked for parsing; other spellings pass as written.
        for (const char* k : {"DefaultValue", "LowLimit", "HighLimit"})
            if (keys.count(k) && keys.at(k).starts_with("0x") && !parseEdsNumber(keys.at(k)))
                problem("[" + name + "] " + k + " does not parse");
    }
    // The indexes named in the three lists and the four-digit object sections must be the same
    // set, with nothing extra on either side.
    if (objects != listed)
        problem("object lists do not name exactly the object sections");
    for (const auto& [idx, s] : subs)
        if (!objects.count(idx))
            problem("sub-object without its object");
    // Rebuilds the section name as four upper-case hex digits, e.g. 0x1600 gives 1600, to look up
    // that object's keys.
    for (long idx : objects) {
        char hexName[8];
        std::snprintf(hexName, sizeof hexName, "%04lX", idx);
        const std::string name = hexName;
        // A missing or unparsable ObjectType gives 0, so only arrays and records reach the
        // sub-index checks.
        const long type = parseEdsNumber(eds.get(name, "ObjectType")).value_or(0);
        if (type != 8 && type != 9)
            continue;
        const auto subNumber = parseEdsNumber(eds.get(name, "SubNumber"));
        // SubNumber counts every sub-section including sub 0: 1600 with sub0, sub1 and sub2 must
        // say SubNumber=3.
        if (!subNumber || *subNumber != static_cast<long>(subs[idx].size()))
            problem("[" + name + "] SubNumber differs from its sub-sections");
        // Sub-index 0 holds the highest sub-index, unless it is a user's server entry.
        const std::string sub0 = name + "SUB0";
        if (eds.get(sub0, "ParameterName") == "Application Variable")
            continue;
        // Sub 0's DefaultValue must equal the largest recorded sub-index; a missing or unparsable
        // value is nullopt, which never equals a number, so it is reported.
        if (!subs[idx].empty() &&
            parseEdsNumber(eds.get(sub0, "DefaultValue")) != *subs[idx].rbegin())
            problem("[" + sub0 + "] is not the highest sub-index");
    }
    // PDO mapping entries point at mappable 8-bit entries of the data objects.
    const long nrx = parseEdsNumber(eds.get("DEVICEINFO", "NrOfRXPDO")).value_or(-1);
    const long ntx = parseEdsNumber(eds.get("DEVICEINFO", "NrOfTXPDO")).value_or(-1);
    // Receive mapping objects start at 0x1600 and transmit ones at 0x1A00. For each of 512 slots,
    // object base+i must exist exactly when i is below the DEVICEINFO count, so a count of 2
    // requires 1600 and 1601 and nothing from 1602 on. A missing count gives -1, which allows no
    // mapping objects.
    for (const auto& [base, count] : {std::pair{0x1600L, nrx}, std::pair{0x1A00L, ntx}}) {
        for (long i = 0; i < 512; ++i) {
            const bool present = objects.count(base + i) > 0;
            if (present != (i < count))
                problem("PDO count and mapping objects differ");
            if (!present)
                continue;
            for (long j : subs[base + i]) {
                if (j == 0)
                    continue;
                char sec[16];
                std::snprintf(sec, sizeof sec, "%04lXSUB%lX", base + i, j);
                // A mapping value packs the target index in bits 31-16, the sub-index in bits 15-8
                // and the bit length in bits 7-0: 0x70000108 targets 7000SUB1 with 8 bits. The
                // target name is printed in upper case to match the stored keys.
                const long v = parseEdsNumber(eds.get(sec, "DefaultValue")).value_or(0);
                char target[16];
                std::snprintf(target, sizeof target, "%04lXSUB%lX", (v >> 16) & 0xFFFF,
                              (v >> 8) & 0xFF);
                // Every mapped entry must be 8 bits long, and its target must have DataType and
                // PDOMapping exactly as written here, compared as text.
                if ((v & 0xFF) != 8 || eds.get(target, "DataType") != "0x0005" ||
                    eds.get(target, "PDOMapping") != "1")
                    problem(std::string("mapping entry [") + sec + "] does not match its target");
            }
        }
    }
    return eds;
}

// --- fixtures ---

std::string pdoRow(const std::string& cobId, const std::string& dim) {
    // Only COB-ID and Dimension vary; the byte address attributes are fixed for every row.
    return "<row COB-ID=\"" + cobId + "\" Dimension=\"" + dim +
           "\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" "
           "Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" TimeOut=\"0\" Mnemonic=\"\"/>";
}

// Index, SubIndex and NByte are passed as text, so cases can feed decimal, 0x, $ or non-numeric
// spellings.
std::string sdoRow(const std::string& index, const std::string& sub, const std::string& nByte) {
    return "<row Index=\"" + index + "\" SubIndex=\"" + sub + "\" NByte=\"" + nByte +
           "\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>";
}

std::string pdoFileText(const std::string& rx, const std::string& tx) {
    return "<PDO_CANopen><Receive_PDO>" + rx + "</Receive_PDO><Transmit_PDO>" + tx +
           "</Transmit_PDO></PDO_CANopen><!--SW_VERSION = 1.002-->";
}

std::string sdoFileText(const std::string& read, const std::string& write) {
    return "<SDO_Server_CANopen><SDO_Read>" + read + "</SDO_Read><SDO_Write>" + write +
           "</SDO_Write></SDO_Server_CANopen>";
}

// Owns a temporary project folder; the PDO and SDO files are only written by tests that need them.
struct EdsFolder {
    TempDir dir;
    fs::path pdo() const { return dir.path / "PDO_CANopen.xml"; }
    fs::path sdo() const { return dir.path / "SDO_Server_CANopen.xml"; }
    fs::path target() const { return dir.path / "out.eds"; }
    // Generates; the text written, or the error message.
    std::pair<bool, std::string> generate(CanopenEdsTime time = {2024, 3, 7, 15, 7}) const {
        // An empty Status means success and the target is read back; otherwise false is returned
        // with the status message.
        const text::TextTable texts;
        if (common::Status st =
                Write_CANopen_EDS(project::Project::load(dir.path), target(), time, texts))
            return {false, st->message};
        return {true, common::readWholeFile(target()).value()};
    }
};

// The lines of one section, CR LF ends, through its empty line.
std::string block(const std::string& eds, const std::string& header) {
    // Matches the header case-sensitively, unlike the reader, and returns up to and including the
    // first blank line, so the result ends in CR LF CR LF.
    const auto at = eds.find("[" + header + "]\r\n");
    if (at == std::string::npos)
        return {};
    return eds.substr(at, eds.find("\r\n\r\n", at) + 4 - at);
}

TEST(CanopenEds, TimeAndDate) {
    struct Case {
        CanopenEdsTime t;
        const char* time;
        const char* date;
    };
    // Each case pairs a time with its 12-hour text and its month-day-year text: hour 0 prints as
    // 12 AM, hour 12 as 12 PM, hour 23 as 11 PM.
    const Case cases[] = {
        {{2024, 3, 7, 15, 7}, "03:07PM", "03-07-2024"},
        {{2024, 12, 31, 0, 5}, "12:05AM", "12-31-2024"},
        {{2024, 1, 1, 12, 0}, "12:00PM", "01-01-2024"},
        {{2024, 1, 1, 12, 5}, "12:05PM", "01-01-2024"},
        {{2024, 1, 1, 11, 59}, "11:59AM", "01-01-2024"},
        {{2024, 1, 1, 23, 59}, "11:59PM", "01-01-2024"},
        {{2024, 1, 1, 1, 0}, "01:00AM", "01-01-2024"},
    };
    for (const Case& c : cases) {
        // Streams hour and minute so a failure shows which case it came from.
        EXPECT_EQ(canopenEdsTimeText(c.t), c.time) << c.t.hour << ":" << c.t.minute;
        EXPECT_EQ(canopenEdsDateText(c.t), c.date);
    }
}

TEST(CanopenEds, NoFilesGiveTheFixedObjectsOnly) {
    EdsFolder p;
    // Without XML files only the fixed objects appear: eight optional objects, no manufacturer
    // objects and no PDOs; hour 0, minute 30 checks the 12 AM form.
    const auto [ok, eds] = p.generate({2024, 3, 7, 0, 30});
    ASSERT_TRUE(ok) << eds;
    const Eds r = readAndCrossCheck(eds);
    EXPECT_TRUE(r.problems.empty()) << ::testing::PrintToString(r.problems);
    EXPECT_EQ(r.get("OPTIONALOBJECTS", "SupportedObjects"), "8");
    EXPECT_EQ(r.get("MANUFACTUREROBJECTS", "SupportedObjects"), "0");
    EXPECT_EQ(r.get("DEVICEINFO", "NrOfRXPDO"), "0");
    EXPECT_EQ(r.get("FILEINFO", "CreationTime"), "12:30AM");
    EXPECT_EQ(r.get("DEVICEINFO", "ProductNumber"), "409");
    EXPECT_EQ(r.get("DEVICEINFO", "OrderCode"), "HD31409");
    // The file ends with the last section's blank line plus one more CR LF.
    EXPECT_TRUE(eds.ends_with("PDOMapping=0\r\n\r\n\r\n"));
}

TEST(CanopenEds, OneReceivePdo) {
    EdsFolder p;
    // One receive PDO with COB-ID 0x201 and two data bytes adds objects 0x1400, 0x1600 and 0x7000
    // to the eight fixed optional objects, giving 11.
    writeText(p.pdo(), pdoFileText(pdoRow("0x201", "2"), ""));
    const auto [ok, eds] = p.generate();
    ASSERT_TRUE(ok) << eds;
    const Eds r = readAndCrossCheck(eds);
    EXPECT_TRUE(r.problems.empty()) << ::testing::PrintToString(r.problems);
    EXPECT_EQ(r.get("DEVICEINFO", "NrOfRXPDO"), "1");
    EXPECT_EQ(r.get("DEVICEINFO", "NrOfTXPDO"), "0");
    // Checked on the raw text, since the reader upper-cases section names and would accept any
    // header case.
    EXPECT_NE(eds.find("[OptionalObjects]\r\nSupportedObjects=11\r\n"), std::string::npos);
    EXPECT_EQ(r.get("OPTIONALOBJECTS", "9"), "0x1400");
    EXPECT_EQ(r.get("OPTIONALOBJECTS", "10"), "0x1600");
    EXPECT_EQ(r.get("OPTIONALOBJECTS", "11"), "0x7000");
    EXPECT_EQ(r.get("1400SUB1", "DefaultValue"), "0x00000201");
    // One mapping entry per data byte: Dimension 2 gives sub 1 and sub 2, plus sub 0, so SubNumber
    // is 3.
    EXPECT_EQ(r.get("1600", "SubNumber"), "3");
    EXPECT_EQ(r.get("1600", "ParameterName"), "Receive PDO Mapping Parameter");
    EXPECT_EQ(r.get("1600SUB1", "DefaultValue"), "0x70000108");
    EXPECT_EQ(r.get("1600SUB2", "DefaultValue"), "0x70000208");
    EXPECT_EQ(r.get("7000", "ParameterName"), "RPDO1");
    EXPECT_EQ(r.get("7000SUB1", "ParameterName"), "b1");
    EXPECT_EQ(r.get("7000SUB2", "ParameterName"), "b2");
    EXPECT_EQ(r.get("FILEINFO", "CreationTime"), "03:07PM");
    EXPECT_EQ(r.get("FILEINFO", "CreationDate"), "03-07-2024");
    // The raw block pins the lower-case sub spelling and the key order, which the reader's maps do
    // not keep.
    EXPECT_EQ(block(eds, "1400sub3"),
              "[1400sub3]\r\nParameterName=Inhibit Time\r\nObjectType=0x07\r\nDataType=0x0006\r\n"
              "AccessType=rw\r\nDefaultValue=0x0\r\nPDOMapping=0\r\n\r\n");
}

TEST(CanopenEds, SdoServerObjects) {
    EdsFolder p;
    // Index 8193 is decimal for 0x2001 and $2002 is another hex spelling; sub-index 10 appears as
    // the hex suffix A.
    writeText(p.sdo(), sdoFileText(sdoRow("0x2000", "1", "2") + sdoRow("0x2001", "3", "1") +
                                       sdoRow("$2002", "10", "1"),
                                   sdoRow("0x2000", "0", "4") + sdoRow("8193", "1", "4")));
    const auto [ok, eds] = p.generate();
    ASSERT_TRUE(ok) << eds;
    const Eds r = readAndCrossCheck(eds);
    EXPECT_TRUE(r.problems.empty()) << ::testing::PrintToString(r.problems);
    EXPECT_NE(eds.find("[ManufacturerObjects]\r\nSupportedObjects=3\r\n1=0x2000\r\n2=0x2001\r\n"
                       "3=0x2002\r\n\r\n"),
              std::string::npos);
    // Index 0x2000 has a write row at sub 0, so its sub 0 is an Application Variable with 32-bit
    // limits rather than a largest-sub-index entry, and the record has SubNumber 2.
    EXPECT_EQ(block(eds, "2000"),
              "[2000]\r\nSubNumber=2\r\nParameterName=App Vars\r\nObjectType=0x9\r\n\r\n");
    EXPECT_EQ(r.get("2000SUB0", "ParameterName"), "Application Variable");
    EXPECT_EQ(block(eds, "2000sub0"),
              "[2000sub0]\r\nParameterName=Application Variable\r\nObjectType=0x7\r\n"
              "DataType=0x0007\r\nLowLimit=0x00000000\r\nHighLimit=0xFFFFFFFF\r\n"
              "DefaultValue=0x00000000\r\nAccessType=rw\r\nPDOMapping=0\r\n\r\n");
    EXPECT_EQ(r.get("2000SUB1", "DataType"), "0x0006");
    EXPECT_EQ(r.get("2000SUB1", "AccessType"), "ro");
    EXPECT_LT(eds.find("[2000sub0]"), eds.find("[2000sub1]"));
    // 0x2001 has read sub 3 and, through 8193, write sub 1, so it gets a generated sub 0 holding 3
    // and SubNumber 3 (subs 0, 1, 3).
    EXPECT_EQ(r.get("2001", "SubNumber"), "3");
    EXPECT_EQ(block(eds, "2001sub0"),
              "[2001sub0]\r\nParameterName=Largest Sub-Index supported\r\nObjectType=0x7\r\n"
              "DataType=0x0005\r\nAccessType=ro\r\nDefaultValue=0x03\r\nPDOMapping=0\r\n\r\n");
    EXPECT_LT(eds.find("[2001sub1]"), eds.find("[2001sub3]"));
    // The reader sees the upper-cased name; the raw text keeps lower-case sub with an upper-case
    // A.
    EXPECT_TRUE(r.has("2002SUBA"));
    EXPECT_NE(eds.find("[2002subA]\r\n"), std::string::npos);
}

// PDOs in both directions and SDO server rows (tests/fixtures/canopen/project), against the
// stored file.
TEST(CanopenEds, GoldenFile) {
    EdsFolder p;
    // QUILLON_FIXTURES is a macro naming the fixtures folder; both files are copied so the test
    // edits its own copy.
    const fs::path fixture = fs::path(QUILLON_FIXTURES) / "canopen" / "project";
    fs::copy_file(fixture / "PDO_CANopen.xml", p.pdo());
    fs::copy_file(fixture / "SDO_Server_CANopen.xml", p.sdo());
    const auto [ok, eds] = p.generate({2026, 12, 13, 9, 41});
    ASSERT_TRUE(ok) << eds;
    const Eds r = readAndCrossCheck(eds);
    EXPECT_TRUE(r.problems.empty()) << ::testing::PrintToString(r.problems);
    // SubNumber 9 on 0x1A01 is sub 0 plus eight one-byte mapping entries.
    EXPECT_EQ(r.get("1A01", "SubNumber"), "9");
    const fs::path golden = fs::path(QUILLON_FIXTURES) / "canopen" / "two_directions.eds";
    EXPECT_EQ(eds, readText(golden));

    // A Dimension that is not a number counts as 8 bytes.
    std::string pdo = readText(p.pdo());
    // Replaces the 13 characters of the first Dimension="8" with a non-numeric value; the output
    // must be byte-identical to the first run.
    pdo.replace(pdo.find("Dimension=\"8\""), 13, "Dimension=\"oops\"");
    writeText(p.pdo(), pdo);
    EXPECT_EQ(p.generate({2026, 12, 13, 9, 41}).second, eds);
}

TEST(CanopenEds, AtMostThirtyPdosPerDirection) {
    EdsFolder p;
    std::string rows;
    // 33 rows per direction, COB-IDs from 0x181 written in decimal, one byte each; only the first
    // 30 become PDOs.
    for (int i = 0; i < 33; ++i)
        rows += pdoRow(std::to_string(0x181 + i), "1");
    writeText(p.pdo(), pdoFileText(rows, rows));
    const auto [ok, eds] = p.generate();
    ASSERT_TRUE(ok) << eds;
    const Eds r = readAndCrossCheck(eds);
    EXPECT_TRUE(r.problems.empty()) << ::testing::PrintToString(r.problems);
    EXPECT_EQ(r.get("DEVICEINFO", "NrOfRXPDO"), "30");
    EXPECT_EQ(r.get("DEVICEINFO", "NrOfTXPDO"), "30");
    // 8 fixed objects plus 30 PDOs per direction, each with a communication, a mapping and a data
    // object: 8 + 2 × 30 × 3 = 188.
    EXPECT_EQ(r.get("OPTIONALOBJECTS", "SupportedObjects"), "188");
    // 0x701D is the 30th receive data object counted from 0x7000; 0x701E, which a 31st would take,
    // must be absent.
    EXPECT_EQ(r.get("701DSUB1", "ParameterName"), "av1");
    EXPECT_EQ(r.get("706DSUB1", "ParameterName"), "cv1");
    EXPECT_FALSE(r.has("701E"));
}

TEST(CanopenEds, RefusalsWriteNothing) {
    // An empty text table of its own builds the expected messages from the same numbered texts the
    // generator looks up, so the wording is not spelled out here.
    const text::TextTable x;
    struct Case {
        std::string pdo;  // empty: no file
        std::string sdo;
        std::string expected;  // after the path of the file named in the message
        bool pdoFileNamed;
    };
    const std::string s = ", SDO_Read: " + x.get(2250);
    const std::string w = ", SDO_Write: " + x.get(2250);
    // Each case gives the text that must follow the file path. Missing attributes name the 1-based
    // row. Dimension 9 and 0 are refused, and truncated XML reports a line. 0xFF in write row 2
    // gets the same text as 255, so hex sub-indexes are parsed before the range check. The last
    // case clashes write row 2 (8193, $1, i.e. 0x2001 sub 1) with read row 2.
    const Case cases[] = {
        {pdoFileText("<row COB-ID=\"1\"/>", ""), "",
         ", Receive_PDO row 1: the attribute \"Dimension\" is missing", true},
        {pdoFileText(pdoRow("1", "1"), pdoRow("2", "1") + "<row Dimension=\"1\"/>"), "",
         ", Transmit_PDO row 2: the attribute \"COB-ID\" is missing", true},
        {pdoFileText(pdoRow("1", "9"), ""), "", ", Receive_PDO: " + x.get(2068) + "1" + x.get(2070),
         true},
        {pdoFileText("", pdoRow("1", "0")), "",
         ", Transmit_PDO: " + x.get(2068) + "1" + x.get(2081), true},
        {"<PDO_CANopen><Receive_PDO>", "", ", line 1: ", true},
        {"", sdoFileText("<row Index=\"0x2000\" NByte=\"1\"/>", ""),
         ", SDO_Read row 1: the attribute \"SubIndex\" is missing", false},
        {"", sdoFileText(sdoRow("0x2000", "255", "1"), ""), s + "1" + x.get(2465), false},
        {"", sdoFileText("", sdoRow("0x2000", "1", "1") + sdoRow("0x2000", "0xFF", "4")),
         w + "2" + x.get(2465), false},
        {"", sdoFileText(sdoRow("0x2000", "256", "1"), ""), s + "1" + x.get(2252), false},
        {"", sdoFileText(sdoRow("0x1018", "1", "1"), ""), s + "1" + x.get(2251), false},
        {"", sdoFileText("", sdoRow("0x6000", "1", "1")), w + "1" + x.get(2258), false},
        {"", sdoFileText(sdoRow("idx", "1", "1"), ""), s + "1" + x.get(2467) + "Index", false},
        {"", sdoFileText(sdoRow("0x2000", "1", "four"), ""), s + "1" + x.get(2467) + "NByte",
         false},
        {"",
         sdoFileText(sdoRow("0x2000", "1", "1") + sdoRow("0x2001", "1", "1"),
                     sdoRow("0x2002", "1", "1") + sdoRow("8193", "$1", "2")),
         w + "2" + x.get(2466) + "SDO_Read row 2", false},
    };
    for (const Case& c : cases) {
        EdsFolder p;
        if (!c.pdo.empty())
            writeText(p.pdo(), c.pdo);
        if (!c.sdo.empty())
            writeText(p.sdo(), c.sdo);
        // A target with known content shows that a refusal neither overwrites it nor leaves a .tmp
        // file beside it.
        writeText(p.target(), "old");
        const auto [ok, message] = p.generate();
        EXPECT_FALSE(ok);
        // The message must begin with the path of the file at fault, PDO or SDO as the case says.
        const std::string file = (c.pdoFileNamed ? p.pdo() : p.sdo()).string();
        EXPECT_EQ(message.substr(0, file.size()), file);
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        EXPECT_EQ(readText(p.target()), "old");
        EXPECT_FALSE(fs::exists(p.target().string() + ".tmp"));
    }
}

TEST(CanopenEds, CrossCheckCatchesBrokenFiles) {
    // The reader must see the faults it is there for.
    const std::string good =
        "[MandatoryObjects]\r\nSupportedObjects=1\r\n1=0x1000\r\n\r\n[OptionalObjects]\r\n"
        "SupportedObjects=0\r\n\r\n[ManufacturerObjects]\r\nSupportedObjects=0\r\n\r\n"
        "[DeviceInfo]\r\nNrOfRXPDO=0\r\nNrOfTXPDO=0\r\n\r\n[1000]\r\nParameterName=x\r\n"
        "ObjectType=0x7\r\nDataType=0x0007\r\nAccessType=ro\r\n\r\n";
    EXPECT_TRUE(readAndCrossCheck(good).problems.empty());
    // Each break violates one rule: a list entry naming an absent object, a variable without
    // AccessType, a bare LF, and a hex DataType that does not parse.
    const std::pair<std::string, std::string> breaks[] = {
        {"SupportedObjects=1\r\n1=0x1000", "SupportedObjects=1\r\n1=0x1001"},
        {"AccessType=ro\r\n", ""},
        {"\r\n[1000]", "\n[1000]"},
        {"DataType=0x0007", "DataType=0xZZ"},
    };
    for (const auto& [from, to] : breaks) {
        std::string bad = good;
        bad.replace(bad.find(from), from.size(), to);
        EXPECT_FALSE(readAndCrossCheck(bad).problems.empty()) << to;
    }
    // No DeviceInfo here: the missing PDO counts read as -1, which passes when no mapping objects
    // exist, so only the record faults can be reported.
    const std::string record =
        "[MandatoryObjects]\r\nSupportedObjects=1\r\n1=0x2000\r\n\r\n[OptionalObjects]\r\n"
        "SupportedObjects=0\r\n\r\n[ManufacturerObjects]\r\nSupportedObjects=0\r\n\r\n"
        "[2000]\r\nSubNumber=3\r\nParameterName=r\r\nObjectType=0x9\r\n\r\n"
        "[2000sub0]\r\nParameterName=n\r\nObjectType=0x7\r\nDataType=0x0005\r\nAccessType=ro\r\n"
        "DefaultValue=0x02\r\n\r\n[2000sub1]\r\nParameterName=a\r\nObjectType=0x7\r\n"
        "DataType=0x0005\r\nAccessType=ro\r\n\r\n";
    EXPECT_FALSE(readAndCrossCheck(record).problems.empty());  // SubNumber 3, two subs; sub0 2
}

}  // namespace
}  // namespace quillon::generators
