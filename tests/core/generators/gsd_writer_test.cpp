/*
 * Tests the GSD writer at two levels: building the document from output and input byte counts, and
 * reading ParGen.xml from a project folder before writing the file. parseGsd reads the bytes back
 * as a configuration tool would. It checks CR LF line ends and ASCII, decodes each Module line's
 * identifier into direction and length, and collects keywords and slots. crossCheck then checks
 * counts, numbering, direction order and 64-byte splitting over a grid of sizes. GsdFileTest gives
 * each test a fresh temporary folder named after the test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/common/xml_file.h"
#include "core/generators/gsd_writer.h"
#include "core/project/project.h"
#include "core/text/text_table.h"

namespace quillon::generators {
namespace {

namespace fs = std::filesystem;

// ---- A small GSD reader, as a DP master's configuration tool reads the file ----------------

struct GsdModule {
    std::string name;
    std::vector<unsigned> identifier;
    // The module number, taken from the line inside the Module block.
    int number = 0;
    bool input = false;
    int length = 0;  // data bytes, from the identifier
};

struct GsdSlot {
    int number = 0;
    std::string name;
    // The two numbers after the slot name; crossCheck requires them equal.
    int defaultModule = 0;
    int allowedModule = 0;
};

struct ParsedGsd {
    std::map<std::string, std::string> keywords;  // key as written, value trimmed
    std::vector<GsdModule> modules;
    std::vector<GsdSlot> slots;
    // Set by the SlotDefinition line, so an empty slot block still counts as present.
    bool sawSlotDefinition = false;
    std::vector<std::string> problems;

    // Returns -1 for a missing key; stoi throws when the value does not start with a number.
    int number(const std::string& key) const {
        const auto it = keywords.find(key);
        return it == keywords.end() ? -1 : std::stoi(it->second);
    }
};

// Trims spaces only, not tabs or CR; an all-space string gives an empty one.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    const auto e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Decodes a special-format identifier: direction bits 7-6 (01 input, 10 output), maker data
// length in bits 3-0, then the length byte (bits 5-0 = length - 1, no word/consistency flag).
std::optional<GsdModule> decodeIdentifier(const std::vector<unsigned>& id) {
    // For 0x42,0x3F,0x00,0x01: 0x42 has direction 01 (input), bits 5-4 clear and low nibble 2, so
    // exactly two maker bytes follow the length byte; 0x3F gives 63 + 1 = 64 bytes.
    if (id.size() < 2 || (id[0] & 0x30) != 0)
        return std::nullopt;
    const unsigned dir = id[0] >> 6;
    if (dir != 1 && dir != 2)
        return std::nullopt;
    // The identifier must be exactly two bytes plus the maker data count, and the length byte must
    // have bits 7-6 clear.
    if (id.size() != 2 + (id[0] & 0x0F) || (id[1] & 0xC0) != 0)
        return std::nullopt;
    GsdModule m;
    m.input = dir == 1;
    m.length = static_cast<int>(id[1] & 0x3F) + 1;
    return m;
}

ParsedGsd parseGsd(const std::string& bytes) {
    ParsedGsd p;
    // Reports once for each byte of 0x80 or above.
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            p.problems.push_back("byte outside ASCII");
    std::vector<std::string> lines;
    std::size_t pos = 0;
    // Splits on LF by hand so that a missing final line end and a bare LF can both be reported.
    while (pos < bytes.size()) {
        const auto nl = bytes.find('\n', pos);
        if (nl == std::string::npos) {
            p.problems.push_back("last line without CR LF");
            break;
        }
        if (nl == pos || bytes[nl - 1] != '\r')
            p.problems.push_back("bare LF");
        // Drops the byte before LF unless the line is empty; a CR left inside the line is reported
        // as stray.
        std::string line = bytes.substr(pos, nl - pos - (nl > pos ? 1 : 0));
        if (line.find('\r') != std::string::npos)
            p.problems.push_back("stray CR");
        lines.push_back(line);
        pos = nl + 1;
    }

    // While a module block is open, its inner line is read as the module number; open is
    // reassigned on each Module line, after the push_back that could move the vector's elements.
    GsdModule* open = nullptr;
    bool inSlots = false;
    for (const std::string& raw : lines) {
        const std::string line = trim(raw);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.starts_with("Module=")) {
            std::string rest = line.substr(7);
            if (rest.size() < 2 || rest[0] != '"') {
                p.problems.push_back("module name not quoted: " + line);
                continue;
            }
            const auto close = rest.find('"', 1);
            GsdModule m;
            // The name runs from after the opening quote to the next quote with its spaces kept,
            // e.g. "DI  (PORT1)    ".
            m.name = rest.substr(1, close - 1);
            std::stringstream ids(trim(rest.substr(close + 1)));
            std::string item;
            while (std::getline(ids, item, ','))
                m.identifier.push_back(static_cast<unsigned>(std::stoul(trim(item), nullptr, 16)));
            const auto decoded = decodeIdentifier(m.identifier);
            if (!decoded) {
                p.problems.push_back("bad identifier: " + line);
                continue;
            }
            m.input = decoded->input;
            m.length = decoded->length;
            p.modules.push_back(m);
            open = &p.modules.back();
        } else if (line == "EndModule") {
            open = nullptr;
        } else if (open) {
            open->number = std::stoi(line);
        } else if (line == "SlotDefinition") {
            inSlots = true;
            p.sawSlotDefinition = true;
        } else if (line == "EndSlotDefinition") {
            inSlots = false;
        } else if (inSlots) {
            GsdSlot s;
            char name[64] = {};
            // sscanf must fill all four fields; a failing slot is still recorded, so the slot
            // count matches the slot lines.
            if (std::sscanf(line.c_str(), "Slot(%d) = \"%63[^\"]\" %d %d", &s.number, name,
                            &s.defaultModule, &s.allowedModule) != 4)
                p.problems.push_back("bad slot: " + line);
            s.name = name;
            p.slots.push_back(s);
        } else if (const auto eq = line.find('='); eq != std::string::npos) {
            p.keywords[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
        }
    }
    return p;
}

// Checks what a DP configuration tool relies on for the counts given.
void crossCheck(std::int64_t outLen, std::int64_t inLen) {
    // Labels every failure in this call with the two counts, since the call runs for many pairs.
    SCOPED_TRACE("OutLen " + std::to_string(outLen) + ", InLen " + std::to_string(inLen));
    const ParsedGsd p = parseGsd(buildGsdDocument({outLen, inLen}));
    for (const std::string& problem : p.problems)
        ADD_FAILURE() << problem;

    // The names are swapped: outLen must appear as Max_Input_Len and inLen as Max_Output_Len, and
    // input modules must sum to outLen.
    EXPECT_EQ(p.number("Max_Input_Len"), outLen);
    EXPECT_EQ(p.number("Max_Output_Len"), inLen);
    EXPECT_EQ(p.number("Max_Data_Len"), outLen + inLen);
    EXPECT_EQ(p.number("Max_Module"), static_cast<int>(p.modules.size()));
    EXPECT_EQ(p.number("Modular_Station"), 1);

    int sumIn = 0, sumOut = 0;
    bool outputSeen = false;
    for (std::size_t i = 0; i < p.modules.size(); ++i) {
        const GsdModule& m = p.modules[i];
        // Modules are numbered from 1, and that number is also the last identifier byte and the
        // PORT number in the name.
        const int k = static_cast<int>(i) + 1;
        EXPECT_EQ(m.number, k);
        EXPECT_EQ(m.identifier.back(), static_cast<unsigned>(k));
        EXPECT_EQ(m.name,
                  std::string(m.input ? "DI" : "DO") + "  (PORT" + std::to_string(k) + ")    ");
        // Every input module must come before every output module.
        EXPECT_FALSE(m.input && outputSeen) << "input module after an output module";
        outputSeen = outputSeen || !m.input;
        // Only the last module of a direction may be shorter than 64 bytes.
        const bool lastOfDirection = i + 1 == p.modules.size() || p.modules[i + 1].input != m.input;
        if (!lastOfDirection) {
            EXPECT_EQ(m.length, 64) << m.name;
        }
        (m.input ? sumIn : sumOut) += m.length;
    }
    EXPECT_EQ(sumIn, outLen);
    EXPECT_EQ(sumOut, inLen);

    EXPECT_TRUE(p.sawSlotDefinition);
    // One slot per module, numbered from 1, whose default and allowed module are the same index in
    // range.
    ASSERT_EQ(p.slots.size(), p.modules.size());
    for (std::size_t i = 0; i < p.slots.size(); ++i) {
        const GsdSlot& s = p.slots[i];
        EXPECT_EQ(s.number, static_cast<int>(i) + 1);
        EXPECT_EQ(s.name, "Slot " + std::to_string(s.number));
        EXPECT_GE(s.defaultModule, 1);
        EXPECT_LE(s.defaultModule, static_cast<int>(p.modules.size()));
        EXPECT_EQ(s.allowedModule, s.defaultModule);
    }
}

TEST(GsdWriter, ModulesParseBackForTheWholeRange) {
    // The counts straddle the 64-byte module boundaries (63/64/65, 127/128/129, 192/193) and
    // include 0 and 244, the largest count accepted.
    const std::int64_t counts[] = {0, 1, 2, 63, 64, 65, 100, 127, 128, 129, 192, 193, 243, 244};
    for (const std::int64_t out : counts)
        for (const std::int64_t in : counts)
            crossCheck(out, in);
}

// Module lines of the Part's example and the 64-byte boundaries.
TEST(GsdWriter, ModuleLines) {
    struct Case {
        std::int64_t out, in;
        std::vector<std::string> modules;
    };
    // For out 130 and in 64, input splits 64 + 64 + 2 with length bytes 0x3F, 0x3F, 0x01 (length
    // minus 1), then one 64-byte output module; the last identifier byte counts 1 to 4.
    const Case cases[] = {
        {130,
         64,
         {"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01",
          "Module=\"DI  (PORT2)    \" 0x42,0x3F,0x00,0x02",
          "Module=\"DI  (PORT3)    \" 0x42,0x01,0x00,0x03",
          "Module=\"DO  (PORT4)    \" 0x82,0x3F,0x00,0x04"}},
        {0, 10, {"Module=\"DO  (PORT1)    \" 0x82,0x09,0x00,0x01"}},
        {0, 0, {}},
        {64, 0, {"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01"}},
        {65,
         0,
         {"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01",
          "Module=\"DI  (PORT2)    \" 0x42,0x00,0x00,0x02"}},
        {0,
         128,
         {"Module=\"DO  (PORT1)    \" 0x82,0x3F,0x00,0x01",
          "Module=\"DO  (PORT2)    \" 0x82,0x3F,0x00,0x02"}},
        {129,
         1,
         {"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01",
          "Module=\"DI  (PORT2)    \" 0x42,0x3F,0x00,0x02",
          "Module=\"DI  (PORT3)    \" 0x42,0x00,0x00,0x03",
          "Module=\"DO  (PORT4)    \" 0x82,0x00,0x00,0x04"}},
    };
    for (const Case& c : cases) {
        const std::string doc = buildGsdDocument({c.out, c.in});
        std::vector<std::string> modules;
        std::istringstream lines(doc);
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("Module="))
                modules.push_back(line.substr(0, line.size() - 1));  // without the CR
        EXPECT_EQ(modules, c.modules) << c.out << "/" << c.in;

        const std::string n = std::to_string(c.modules.size());
        // Max_Module must equal the module count, and the last slot line repeats that count for
        // slot, default and allowed; with no modules the slot block is empty.
        EXPECT_NE(doc.find("\r\nMax_Module=" + n + "\r\n"), std::string::npos);
        if (c.modules.empty())
            EXPECT_NE(doc.find("\r\nSlotDefinition\r\nEndSlotDefinition\r\n"), std::string::npos);
        else
            EXPECT_NE(doc.find("\r\nSlot(" + n + ") = \"Slot " + n + "\" " + n + " " + n + "\r\n"),
                      std::string::npos);
    }
}

// ---- Reading ParGen.xml and writing the file ------------------------------------------------

class GsdFileTest : public ::testing::Test {
  public:
    // The folder is named after the running test and wiped first, so files from an earlier run
    // cannot leak in.
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("quillon_gsd_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path parGen() const { return m_dir / "ParGen.xml"; }
    void writeParGen(const std::string& body) const {
        // Written in binary so the LF line ends reach the reader unchanged; body sits inside the
        // Par_Gen root.
        std::ofstream(parGen(), std::ios::binary)
            << "<Par_Gen>\n"
            << body << "</Par_Gen>\n<!--SW_VERSION = 1.020-->\n";
    }
    // PROFINET_NB_IN becomes InLen and PROFINET_NB_OUT becomes OutLen, as ReadsTheTwoCounts
    // checks.
    static std::string counts(const std::string& in, const std::string& out) {
        return "\t<PROFINET_NB_IN>" + in + "</PROFINET_NB_IN>\n\t<PROFINET_NB_OUT>" + out +
               "</PROFINET_NB_OUT>\n";
    }

    text::TextTable m_texts;
    fs::path m_dir;
};

// Compares with tests/fixtures/gsd/<name>; QUILLON_UPDATE_GOLDEN=1 rewrites the file.
void expectGolden(const std::string& bytes, const std::string& name) {
    const fs::path golden = fs::path(QUILLON_FIXTURES) / "gsd" / name;
    // When the variable is set, the fixture is first rewritten from the current output, so the
    // comparison that follows passes.
    if (std::getenv("QUILLON_UPDATE_GOLDEN")) {
        fs::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary) << bytes;
    }
    const auto expected = common::readWholeFile(golden);
    ASSERT_TRUE(expected.ok()) << expected.error().message;
    EXPECT_EQ(bytes, *expected);
}

TEST_F(GsdFileTest, GoldenFile) {
    // NB_IN 64 and NB_OUT 130, the same counts as the first ModuleLines case.
    writeParGen(counts("64", "130"));
    const auto inputs = gatherGsdInputs(project::Project::load(m_dir), m_texts);
    ASSERT_TRUE(inputs.ok()) << inputs.error().message;
    EXPECT_EQ(inputs->OutLen, 130);
    EXPECT_EQ(inputs->InLen, 64);
    const fs::path target = m_dir / "gateway.gsd";
    ASSERT_FALSE(writeGsdFile(*inputs, target, m_texts).has_value());
    const auto bytes = common::readWholeFile(target);
    ASSERT_TRUE(bytes.ok());
    expectGolden(*bytes, "out130_in64.gsd");
    // No temporary file may remain beside the target after a successful write.
    EXPECT_FALSE(fs::exists(m_dir / "gateway.gsd.tmp"));
}

TEST_F(GsdFileTest, ReadsTheTwoCounts) {
    struct Case {
        std::string body;
        std::int64_t out, in;
    };
    // Numbers may be decimal, $-hex or 0x-hex and may have leading spaces; an empty or non-numeric
    // element gives 0.
    const Case cases[] = {
        {"", 0, 0},  // both elements missing: 0, not the editor's default
        {counts("10", "0"), 0, 10},
        {counts("abc", " 7"), 7, 0},  // not a whole number: 0
        {counts("$F4", "0x40"), 64, 244},
        {counts("", "244"), 244, 0},
    };
    for (const Case& c : cases) {
        writeParGen(c.body);
        const auto inputs = gatherGsdInputs(project::Project::load(m_dir), m_texts);
        ASSERT_TRUE(inputs.ok()) << c.body << inputs.error().message;
        EXPECT_EQ(inputs->OutLen, c.out) << c.body;
        EXPECT_EQ(inputs->InLen, c.in) << c.body;
    }
}

TEST_F(GsdFileTest, RefusalsWriteNothing) {
    struct Case {
        std::string body;  // empty: no ParGen.xml at all
        std::string message;
    };
    // A missing file, an input count of 245, and 1438 on both sides give one group of texts; a
    // negative or huge output count gives another. A broken closing tag gives a parse error naming
    // ParGen.xml and a line.
    const Case cases[] = {
        {"", m_texts[1104]},
        {counts("245", "10"), m_texts[538]},
        {counts("1438", "1438"), m_texts[538]},  // the other side's counts
        {counts("10", "-1"), m_texts[539]},
        {counts("10", "99999999999"), m_texts[539]},
        {"\t<PROFINET_NB_IN>10</PROFINET_NB_IN\n", "ParGen.xml, line"},
    };
    const fs::path target = m_dir / "gateway.gsd";
    for (const Case& c : cases) {
        fs::remove(parGen());
        if (!c.body.empty())
            writeParGen(c.body);
        const auto inputs = gatherGsdInputs(project::Project::load(m_dir), m_texts);
        ASSERT_FALSE(inputs.ok()) << c.body;
        EXPECT_NE(inputs.error().message.find(c.message), std::string::npos)
            << inputs.error().message;
    }

    // The writer refuses such counts too and leaves an existing file alone.
    std::ofstream(target) << "old";
    // 300 output bytes is out of range, so writeGsdFile refuses with the same text and keeps the
    // old content.
    const common::Status st = writeGsdFile({300, 0}, target, m_texts);
    ASSERT_TRUE(st.has_value());
    EXPECT_EQ(st->message, m_texts[539]);
    EXPECT_EQ(*common::readWholeFile(target), "old");
}

TEST(GsdWriter, FileNameRule) {
    // .gsd is appended unless the name already ends in .gsd in any letter case; only the end of
    // the last path component counts, so a folder named old.gsd has no effect.
    const std::pair<const char*, const char*> cases[] = {
        {"/p/gateway", "/p/gateway.gsd"},
        {"/p/gateway.gsd", "/p/gateway.gsd"},
        {"/p/GATEWAY.GSD", "/p/GATEWAY.GSD"},
        {"/p/gateway.Gsd", "/p/gateway.Gsd"},
        {"/p/gateway.txt", "/p/gateway.txt.gsd"},
        {"/p/a.gsd.bak", "/p/a.gsd.bak.gsd"},
        {"/p/a.gsd.gsd", "/p/a.gsd.gsd.gsd"},  // the first ".gsd" is not at the end
        {"/p/old.gsd/gateway", "/p/old.gsd/gateway.gsd"},
    };
    for (const auto& [chosen, saved] : cases)
        EXPECT_EQ(withGsdExtension(chosen), saved) << chosen;
}

}  // namespace
}  // namespace quillon::generators
