/*
 * Drives the GSDML writer end to end. Each test writes ParGen.xml and an EtherNetIP scan list into
 * its own temp directory, loads that directory as a project and writes the GSDML under a name
 * built from a pinned date. The bytes are then compared with a golden fixture and, after parsing
 * with pugixml, checked for structure. The free helpers walk from ISO15745Profile down to
 * ApplicationProcess to read module ids, useable-module references, data lengths and text ids.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/common/xml_file.h"
#include "core/generators/gsdml_file_name.h"
#include "core/generators/gsdml_writer.h"

namespace quillon::generators {
namespace {

namespace fs = std::filesystem;

// Fixed so the composed target name is identical on every run.
const CalendarDate kPinnedDate{2026, 3, 7};

// Counts stay strings and are pasted verbatim into the Num_Input and Num_Output attributes.
struct Row {
    const char* numInput;
    const char* numOutput;
};

class GsdmlWriterTest : public ::testing::Test {
  public:
    void SetUp() override {
        // The folder is named after the current test so tests never share files, and remove_all
        // first clears leftovers from an aborted earlier run.
        m_dir = fs::temp_directory_path() /
                ("quillon_gsdml_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path parGen() const { return m_dir / "ParGen.xml"; }
    fs::path scanList() const { return m_dir / "EtherNetIP_Master_Rules.xml"; }

    static void writeText(const fs::path& p, const std::string& text) {
        // Binary mode writes the text with no newline translation. The temporary stream flushes
        // and closes at the end of the statement, before any read.
        std::ofstream(p, std::ios::binary) << text;
    }
    // The name is inserted unescaped, so callers may pass entity-encoded text. The two flags
    // become "1" or "0", and a comment follows the root element.
    void writeParGen(const std::string& name, bool single, bool diag) const {
        writeText(parGen(), "<Par_Gen>\n\t<PROFINET_NAME_STA>" + name +
                                "</PROFINET_NAME_STA>\n\t<PROFINET_Create_Single_Module>" +
                                (single ? "1" : "0") +
                                "</PROFINET_Create_Single_Module>\n\t<PROFINET_ENABLE_DIAGNOSTIC>" +
                                (diag ? "1" : "0") +
                                "</PROFINET_ENABLE_DIAGNOSTIC>\n</Par_Gen>\n<!--SW_VERSION = "
                                "1.020-->\n");
    }
    void writeScanList(const std::vector<Row>& rows) const {
        std::string s = "<EtherNetIP_Master_Access>\n";
        int ip = 2;
        for (const Row& r : rows)
            s += "\t<row Enable=\"Y\" IP_Address=\"10.0.0." + std::to_string(ip++) +
                 "\" Num_Input=\"" + r.numInput + "\" Num_Output=\"" + r.numOutput + "\"/>\n";
        s += "</EtherNetIP_Master_Access>\n<!--SW_VERSION = 1.020-->\n";
        writeText(scanList(), s);
    }

    // Writes the GSDML under its composed name and returns the bytes.
    std::string generate() const {
        // An empty user part gives the plain composed name, so repeated calls overwrite the same
        // file.
        const fs::path target = m_dir / composeGsdmlFileName("", kPinnedDate);
        // gtest evaluates the streamed st->message only when the expectation fails, that is when
        // st holds an error.
        const common::Status st = writeGsdmlFile(project::Project::load(m_dir), target);
        EXPECT_FALSE(st.has_value()) << st->message;
        auto bytes = common::readWholeFile(target);
        EXPECT_TRUE(bytes.ok());
        // A failed read returns an empty string, so later checks fail instead of dereferencing an
        // error.
        return bytes.ok() ? *bytes : std::string();
    }

    fs::path m_dir;
};

// Compares with tests/fixtures/gsdml/<name>; QUILLON_UPDATE_GOLDEN=1 rewrites the file.
void expectGolden(const std::string& bytes, const std::string& name) {
    const fs::path golden = fs::path(QUILLON_FIXTURES) / "gsdml" / name;
    // Only the variable's presence is tested, so any value rewrites the fixture, after which the
    // comparison passes trivially.
    if (std::getenv("QUILLON_UPDATE_GOLDEN"))
        std::ofstream(golden, std::ios::binary) << bytes;
    auto expected = common::readWholeFile(golden);
    ASSERT_TRUE(expected.ok()) << expected.error().message;
    EXPECT_EQ(bytes, *expected) << "differs from " << golden;
}

// Parses the document with a real XML parser.
pugi::xml_node parse(pugi::xml_document& doc, const std::string& bytes) {
    // Comment and declaration nodes are kept in the tree.
    const pugi::xml_parse_result r =
        doc.load_buffer(bytes.data(), bytes.size(),
                        pugi::parse_default | pugi::parse_comments | pugi::parse_declaration);
    // On failure, the offset tells where in the bytes parsing stopped.
    EXPECT_TRUE(r) << r.description() << " at " << r.offset;
    // A missing root yields a null node. pugixml lookups on null nodes return null nodes and empty
    // values, so the helpers below never crash on a broken document.
    return doc.child("ISO15745Profile");
}

pugi::xml_node app(const pugi::xml_node& root) {
    return root.child("ProfileBody").child("ApplicationProcess");
}

std::vector<std::string> moduleIds(const pugi::xml_node& root) {
    std::vector<std::string> ids;
    for (auto m : app(root).child("ModuleList").children("ModuleItem"))
        ids.push_back(m.attribute("ID").value());
    return ids;
}

pugi::xml_node module(const pugi::xml_node& root, const std::string& id) {
    return app(root).child("ModuleList").find_child_by_attribute("ModuleItem", "ID", id.c_str());
}

pugi::xml_node ioData(const pugi::xml_node& module) {
    return module.child("VirtualSubmoduleList").child("VirtualSubmoduleItem").child("IOData");
}

// dir is "Input" or "Output". The result is "" when that element or its DataItem is absent.
std::string dataLength(const pugi::xml_node& module, const char* dir) {
    return ioData(module).child(dir).child("DataItem").attribute("Length").value();
}

// Returns each ModuleItemTarget with its FixedInSlots, in document order, from the first access
// point.
std::vector<std::pair<std::string, std::string>> useable(const pugi::xml_node& root) {
    std::vector<std::pair<std::string, std::string>> refs;
    for (auto r : app(root)
                      .child("DeviceAccessPointList")
                      .child("DeviceAccessPointItem")
                      .child("UseableModules")
                      .children("ModuleItemRef"))
        refs.emplace_back(r.attribute("ModuleItemTarget").value(),
                          r.attribute("FixedInSlots").value());
    return refs;
}

std::vector<std::string> textIds(const pugi::xml_node& root) {
    std::vector<std::string> ids;
    for (auto t : app(root).child("ExternalTextList").child("PrimaryLanguage").children("Text"))
        ids.push_back(t.attribute("TextId").value());
    return ids;
}

// Three rows become IDM_1 to IDM_3 fixed in slots 1 to 3. A count of zero leaves that direction's
// element out, so module 2 has no Input and module 3 no Output.
TEST_F(GsdmlWriterTest, ThreeConnectionsAsSeparateModules) {
    writeParGen("gw-north", false, false);
    writeScanList({{"10", "4"}, {"0", "8"}, {"6", "0"}});
    const std::string bytes = generate();
    expectGolden(bytes, "three_connections.xml");

    pugi::xml_document doc;
    const auto root = parse(doc, bytes);
    ASSERT_TRUE(root);
    EXPECT_EQ(moduleIds(root), (std::vector<std::string>{"IDM_1", "IDM_2", "IDM_3"}));
    EXPECT_EQ(useable(root), (std::vector<std::pair<std::string, std::string>>{
                                 {"IDM_1", "1"}, {"IDM_2", "2"}, {"IDM_3", "3"}}));
    const auto m1 = module(root, "IDM_1");
    const auto m2 = module(root, "IDM_2");
    const auto m3 = module(root, "IDM_3");
    EXPECT_EQ(dataLength(m1, "Input"), "10");
    EXPECT_EQ(dataLength(m1, "Output"), "4");
    EXPECT_FALSE(ioData(m2).child("Input"));
    EXPECT_EQ(dataLength(m2, "Output"), "8");
    EXPECT_EQ(dataLength(m3, "Input"), "6");
    EXPECT_FALSE(ioData(m3).child("Output"));
    // All connection modules share ModuleIdentNumber 2, while submodule numbers count 1, 2, 3.
    int j = 1;
    for (const auto& m : {m1, m2, m3}) {
        EXPECT_STREQ(m.attribute("ModuleIdentNumber").value(), "0x00000002");
        EXPECT_EQ(m.child("VirtualSubmoduleList")
                      .child("VirtualSubmoduleItem")
                      .attribute("SubmoduleIdentNumber")
                      .value(),
                  gsdmlHex(static_cast<std::uint32_t>(j++)));
    }
    const auto dap = app(root).child("DeviceAccessPointList").child("DeviceAccessPointItem");
    EXPECT_STREQ(dap.attribute("ImplementationType").value(), "gw-north");
    EXPECT_STREQ(dap.attribute("DNS_CompatibleName").value(), "gw-north");
    // Without the diagnostic flag, no IDM_D module appears.
    EXPECT_FALSE(module(root, "IDM_D"));
}

// With the diagnostic flag, IDM_D comes after the three connections in slot 127, with module
// number 4, submodule 3, a 2-byte input, no output and no record data.
TEST_F(GsdmlWriterTest, DiagnosticModuleFollowsTheConnections) {
    writeParGen("gw-north", false, true);
    writeScanList({{"10", "4"}, {"0", "8"}, {"6", "0"}});
    const std::string bytes = generate();
    expectGolden(bytes, "three_connections_diagnostic.xml");

    pugi::xml_document doc;
    const auto root = parse(doc, bytes);
    EXPECT_EQ(moduleIds(root), (std::vector<std::string>{"IDM_1", "IDM_2", "IDM_3", "IDM_D"}));
    EXPECT_EQ(useable(root).back(), (std::pair<std::string, std::string>{"IDM_D", "127"}));
    const auto d = module(root, "IDM_D");
    EXPECT_STREQ(d.attribute("ModuleIdentNumber").value(), "0x00000004");
    EXPECT_STREQ(d.child("VirtualSubmoduleList")
                     .child("VirtualSubmoduleItem")
                     .attribute("SubmoduleIdentNumber")
                     .value(),
                 "0x00000003");
    EXPECT_EQ(dataLength(d, "Input"), "2");
    EXPECT_FALSE(ioData(d).child("Output"));
    EXPECT_FALSE(
        d.child("VirtualSubmoduleList").child("VirtualSubmoduleItem").child("RecordDataList"));
    // The diagnostic module's name and info texts sit directly after the third module's
    // base-parameter text.
    const auto ids = textIds(root);
    const auto md = std::find(ids.begin(), ids.end(), "IDT_NAME_MD");
    ASSERT_NE(md, ids.end());
    EXPECT_EQ(*(md - 1), "IDT_NAME_M3_Base_Parameters");
    EXPECT_EQ(*(md + 1), "IDT_INFO_MD");
}

// The single-module flag merges the rows into IDM_1: inputs 10+0+6 give 16 and outputs give 14.
// Neither the diagnostic module nor its texts appear even though the flag is set.
TEST_F(GsdmlWriterTest, SingleModuleCarriesEverything) {
    writeParGen("gw-north", true, true);
    writeScanList({{"10", "4"}, {"0", "8"}, {"6", "0"}});
    const std::string bytes = generate();
    expectGolden(bytes, "single_module_diagnostic.xml");

    pugi::xml_document doc;
    const auto root = parse(doc, bytes);
    EXPECT_EQ(moduleIds(root), (std::vector<std::string>{"IDM_1"}));
    EXPECT_EQ(dataLength(module(root, "IDM_1"), "Input"), "16");
    EXPECT_EQ(dataLength(module(root, "IDM_1"), "Output"), "14");
    EXPECT_EQ(bytes.find("IDM_D"), std::string::npos);
    EXPECT_EQ(bytes.find("IDT_NAME_MD"), std::string::npos);
}

// An empty scan list still yields IDM_D in slot 127, here with module number 1 and submodule 0.
TEST_F(GsdmlWriterTest, EmptyScanListWithDiagnostic) {
    writeParGen("gw-north", false, true);
    writeScanList({});
    const std::string bytes = generate();
    expectGolden(bytes, "empty_scan_list_diagnostic.xml");

    pugi::xml_document doc;
    const auto root = parse(doc, bytes);
    EXPECT_EQ(moduleIds(root), (std::vector<std::string>{"IDM_D"}));
    EXPECT_EQ(useable(root), (std::vector<std::pair<std::string, std::string>>{{"IDM_D", "127"}}));
    const auto d = module(root, "IDM_D");
    EXPECT_STREQ(d.attribute("ModuleIdentNumber").value(), "0x00000001");
    EXPECT_STREQ(d.child("VirtualSubmoduleList")
                     .child("VirtualSubmoduleItem")
                     .attribute("SubmoduleIdentNumber")
                     .value(),
                 "0x00000000");
}

// Twelve rows, but only indexes 0 to 9 become modules. Index 9 (9 in, 1 out) is IDM_10 with
// submodule 0x0000000A.
TEST_F(GsdmlWriterTest, OnlyTheFirstTenConnectionsCount) {
    writeParGen("gw-north", false, false);
    std::vector<Row> rows(12, Row{"2", "2"});
    rows[9] = {"9", "1"};
    rows[10] = {"77", "77"};
    writeScanList(rows);
    const std::string bytes = generate();
    expectGolden(bytes, "twelve_connections.xml");

    pugi::xml_document doc;
    const auto root = parse(doc, bytes);
    const auto ids = moduleIds(root);
    ASSERT_EQ(ids.size(), 10u);
    EXPECT_EQ(ids.back(), "IDM_10");
    const auto m10 = module(root, "IDM_10");
    EXPECT_STREQ(m10.child("VirtualSubmoduleList")
                     .child("VirtualSubmoduleItem")
                     .attribute("SubmoduleIdentNumber")
                     .value(),
                 "0x0000000A");
    EXPECT_EQ(dataLength(m10, "Input"), "9");
    // The quotes restrict the search to an attribute value of 77, the counts of index 10, which
    // must not be written.
    EXPECT_EQ(bytes.find("\"77\""), std::string::npos);

    // In one module the first ten are summed, the rest ignored.
    writeParGen("gw-north", true, false);
    pugi::xml_document single;
    const auto sroot = parse(single, generate());
    EXPECT_EQ(dataLength(module(sroot, "IDM_1"), "Input"), "27");
    EXPECT_EQ(dataLength(module(sroot, "IDM_1"), "Output"), "19");
}

// A blank name, an empty name, a missing name element and a missing ParGen.xml all produce SERIAL
// in both name attributes.
TEST_F(GsdmlWriterTest, BlankNameOrMissingFilesGiveSerial) {
    writeParGen("   ", false, false);
    writeScanList({{"1", "1"}});
    const std::string bytes = generate();
    expectGolden(bytes, "blank_name.xml");

    struct Case {
        const char* what;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"empty name", [&] { writeParGen("", false, false); }},
        {"no name element", [&] { writeText(parGen(), "<Par_Gen><X>1</X></Par_Gen>"); }},
        {"no ParGen.xml", [&] { fs::remove(parGen()); }},
    };
    // Cases run in order on the same directory; the last one deletes ParGen.xml, while the one-row
    // scan list stays throughout.
    for (const Case& c : cases) {
        c.prepare();
        pugi::xml_document doc;
        const auto root = parse(doc, generate());
        const auto dap = app(root).child("DeviceAccessPointList").child("DeviceAccessPointItem");
        EXPECT_STREQ(dap.attribute("ImplementationType").value(), "SERIAL") << c.what;
        EXPECT_STREQ(dap.attribute("DNS_CompatibleName").value(), "SERIAL") << c.what;
    }
}

TEST_F(GsdmlWriterTest, NameIsEscapedAndKeptAscii) {
    // "&<" and an e with acute accent, then an attempt to close the attribute and inject.
    writeParGen("a&amp;&lt;b-\xC3\xA9\"/&gt;&lt;Evil x=\"1", false, false);
    writeScanList({{"1", "1"}});
    const std::string bytes = generate();
    expectGolden(bytes, "escaped_name.xml");

    // Every output byte is below 0x80, so non-ASCII has to be written as character references,
    // matching the iso-8859-1 declaration.
    for (const char c : bytes)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
    pugi::xml_document doc;
    const auto root = parse(doc, bytes);
    ASSERT_TRUE(root);
    const auto dap = app(root).child("DeviceAccessPointList").child("DeviceAccessPointItem");
    EXPECT_STREQ(dap.attribute("ImplementationType").value(), "a&<b-\xC3\xA9\"/><Evil x=\"1");
    EXPECT_FALSE(dap.child("Evil"));
    // The e with acute accent appears as &#233; and the quote as &quot;, so the injected element
    // text stays inside the attribute.
    EXPECT_NE(bytes.find("a&amp;&lt;b-&#233;&quot;/&gt;&lt;Evil"), std::string::npos);
}

TEST_F(GsdmlWriterTest, FramingOfTheFile) {
    writeParGen("gw", false, false);
    writeScanList({{"1", "0"}});
    const std::string bytes = generate();
    // rfind at position 0 checks that the file starts with the declaration followed by CR LF.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n", 0), 0u);
    // "</ISO15745Profile>" is 18 bytes, so with CR LF the last 20 bytes must be exactly this.
    EXPECT_EQ(bytes.substr(bytes.size() - 20), "</ISO15745Profile>\r\n");
    // Every line ends in CR LF, and nothing else holds a lone CR or LF.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "at " << i;
        }
        if (bytes[i] == '\r') {
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "at " << i;
        }
    }
    // The slot limits appear as a comment line, indented five tabs, between CR LF line ends.
    EXPECT_NE(bytes.find("\r\n\t\t\t\t\t<!-- FieldbusIntegrationSlots MaxSupported=\"127\" "
                         "Range=\"100..9999\"/-->\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("<Input><DataItem DataType=\"OctetString\" Length=\"1\" "
                         "TextId=\"IDT_Input_1\"/></Input>\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("<Text Value=\"Continue operation\" "
                         "TextId=\"IDT_ASSIGN_do_continue_counting\"/>"),
              std::string::npos);

    pugi::xml_document doc;
    const auto root = parse(doc, bytes);
    EXPECT_STREQ(root.attribute("xmlns").value(),
                 "http://www.profibus.com/GSDML/2003/11/DeviceProfile");
    EXPECT_STREQ(root.attribute("xsi:schemaLocation").value(),
                 "http://www.profibus.com/GSDML/2003/11/DeviceProfile "
                 "..\\xsd\\GSDML-DeviceProfile-v2.31.xsd");
    std::vector<std::string> sections;
    // The five ApplicationProcess sections must appear in this order and no others.
    for (auto n : app(root).children())
        sections.emplace_back(n.name());
    EXPECT_EQ(sections,
              (std::vector<std::string>{"DeviceAccessPointList", "ModuleList", "ValueList",
                                        "CategoryList", "ExternalTextList"}));
}

// gatherGsdmlInputs is called directly. All three rows count even without Enable or with no
// attributes. "abc", "-5" and absent values give 0, "$10" is read as hex 16, and " 3" with a
// leading space gives 3.
TEST_F(GsdmlWriterTest, ScanListValuesThatAreNotCounts) {
    writeParGen("gw", false, false);
    writeText(scanList(),
              "<EtherNetIP_Master_Access><row Num_Input=\"abc\" Num_Output=\"$10\"/>"
              "<row/><row Num_Input=\"-5\" Num_Output=\" 3\"/></EtherNetIP_Master_Access>");
    auto in = gatherGsdmlInputs(project::Project::load(m_dir));
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(in->N, 3);
    EXPECT_EQ(in->In[0], 0);
    EXPECT_EQ(in->Out[0], 16);
    EXPECT_EQ(in->In[1], 0);
    EXPECT_EQ(in->Out[1], 0);
    EXPECT_EQ(in->In[2], 0);
    EXPECT_EQ(in->Out[2], 3);

    // Missing scan list: no modules.
    fs::remove(scanList());
    in = gatherGsdmlInputs(project::Project::load(m_dir));
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(in->N, 0);
}

TEST_F(GsdmlWriterTest, MalformedProjectFileIsReportedAndNothingWritten) {
    const fs::path target = m_dir / "out.xml";
    writeText(target, "old");
    struct Case {
        const char* file;
        // A pointer to member selects which project file the case corrupts.
        fs::path (GsdmlWriterTest::*path)() const;
    };
    for (const Case& c : {Case{"ParGen.xml", &GsdmlWriterTest::parGen},
                          Case{"EtherNetIP_Master_Rules.xml", &GsdmlWriterTest::scanList}}) {
        // Both files are rewritten valid at the start of each pass, so only the one under test is
        // broken.
        writeParGen("gw", false, false);
        writeScanList({{"1", "1"}});
        // The mismatch is only detected at </root>, on the third line.
        writeText((this->*c.path)(), "<root>\n<unclosed>\n</root>");
        const common::Status st = writeGsdmlFile(project::Project::load(m_dir), target);
        ASSERT_TRUE(st.has_value()) << c.file;
        EXPECT_NE(st->message.find(c.file), std::string::npos) << st->message;
        EXPECT_NE(st->message.find("line 3"), std::string::npos) << st->message;
        EXPECT_EQ(*common::readWholeFile(target), "old");
    }
}

// escapeXmlAscii always returns ASCII. The five markup characters become named entities, and valid
// UTF-8 becomes a decimal code point, e.g. C3 A9 gives 233. Tab and newline become references so
// attribute normalisation keeps them. Control bytes and malformed, truncated or overlong sequences
// each become 65533.
TEST(GsdmlText, EscapingAndHex) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"plain-name_1.x", "plain-name_1.x"},
        {"&<>\"'", "&amp;&lt;&gt;&quot;&apos;"},
        {"\xC3\xA9", "&#233;"},             // two-byte sequence
        {"\xE2\x82\xAC", "&#8364;"},        // euro sign
        {"\xF0\x9F\x98\x80", "&#128512;"},  // outside the BMP
        {"a\tb\nc", "a&#9;b&#10;c"},        // kept through attribute normalisation
        {"\x01", "&#65533;"},               // not allowed in XML 1.0
        {"\xFF", "&#65533;"},               // malformed UTF-8
        {"\xC3", "&#65533;"},               // truncated sequence
        {"\xC0\xAF", "&#65533;"},           // overlong "/"
    };
    for (const Case& c : cases)
        EXPECT_EQ(escapeXmlAscii(c.in), c.out) << c.in;
    // gsdmlHex writes "0x" followed by eight uppercase, zero-padded hex digits.
    EXPECT_EQ(gsdmlHex(1), "0x00000001");
    EXPECT_EQ(gsdmlHex(10), "0x0000000A");
    EXPECT_EQ(gsdmlHex(0), "0x00000000");
}

}  // namespace
}  // namespace quillon::generators
