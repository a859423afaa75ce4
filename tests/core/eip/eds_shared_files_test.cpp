/*
 * Checks the EDS readers against a fixed table of expected results for device-maker files in the
 * shared directory, and every test is skipped when that directory is absent. cases() builds the
 * table once. Each test walks it under SCOPED_TRACE, so a failure names its file. One test ties
 * the table to the directory contents, one compares connections and the electronic key, one
 * decodes the configuration assemblies listed per file, and one decodes every assembly key found
 * in each file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../../shared_eds.h"
#include "core/common/number_text.h"
#include "core/eip/eds_assembly.h"
#include "core/eip/eds_connections.h"
#include "core/eip/eds_file.h"

// EDS files written by device makers, read in place (../shared/eds; skipped without it). For each
// file: what the rules keep of its connections, its electronic key, and what its configuration
// assemblies decode to.

namespace quillon::eip {
namespace {

// Expected values for one connection, in List_Conn order. dimOT and dimTO are compared with the
// grid row's text columns 7 and 8, and format is empty when the connection has no configuration
// assembly.
struct Conn {
    std::uint32_t instOT, cpOT, instTO, cpTO;
    std::string dimOT, dimTO;
    std::string format;
};

// Expected outcome of decoding one connection's configuration assembly; bytes is the length of
// configBytes(), which can exceed members when members are wider than a byte.
struct Config {
    int connection;               // 1-based
    std::size_t members;          // when decoded
    std::string dataSegmentHead;  // the first bytes of the data segment
    std::size_t bytes;
    std::string error;  // non-empty: the decoding fails with a message containing it
};

// One shared EDS file with its key text and all expected connections. configs lists only the
// connections whose configuration is checked.
struct FileCase {
    std::string file;
    std::string key;
    std::vector<Conn> connections;
    std::vector<Config> configs;
};

std::string path(const std::string& name) {
    return quillon::testing::sharedEdsFile(name);
}

const std::vector<FileCase>& cases() {
    static const std::vector<FileCase> c = {
        // Symbolic paths and paths of fewer than six bytes: nothing to keep.
        {"0001000E00C42000.eds", "0x01, 0x00, 0x0E, 0x00, 0xC4, 0x00, 0xA0, 0x01", {}, {}},
        // The configuration assembly has 6 fields (no members); its size names a parameter.
        {"Cube67_EIP_BN.eds",
         "0x80, 0x02, 0x0C, 0x00, 0xCD, 0xDC, 0x81, 0x01",
         {{128, 112, 128, 100, "Default", "Default", "Assem128"}},
         {{1, 0, "", 0, ""}}},
        {"ENIP_FA.eds",
         "0x4B, 0x00, 0x0C, 0x00, 0x1C, 0x00, 0x82, 0x05",
         {{5, 150, 5, 100, "Default", "Default", ""},
          {5, 3, 5, 100, "3", "Default", ""},
          {5, 4, 5, 100, "3", "Default", ""},
          {5, 6, 5, 100, "3", "Default", ""},
          {5, 7, 5, 100, "3", "Default", ""}},
         {}},
        // Ten members that all refer to Param53.
        {"FusionCoreEnIP.eds",
         "0xD8, 0xD8, 0x2B, 0x00, 0x01, 0x00, 0x81, 0x01",
         {{151, 150, 151, 100, "Default", "Default", "Assem151"},
          {151, 152, 151, 100, "3", "Default", ""},
          {151, 153, 151, 100, "3", "Default", ""}},
         {{1, 10, "0x00,0x00", 10, ""}}},
        // Explicit-message entries in the section have short paths and are dropped.
        {"GS4_CM_ENETIP_Rev4_5.eds",
         "0x94, 0x02, 0x0C, 0x00, 0x04, 0x02, 0x81, 0x01",
         {{102, 100, 102, 101, "Default", "Default", ""}, {102, 199, 102, 101, "3", "Default", ""}},
         {}},
        // Its "[Device]" keys are aligned with several blanks before "=".
        {"IND131_ETHIP_V2_02.eds",
         "0x9A, 0x02, 0x0C, 0x00, 0x09, 0x00, 0x82, 0x02",
         {{1, 150, 1, 100, "Default", "Default", ""}},
         {}},
        // Connection points given as [ParamN] references: each stands for the parameter's
        // default value.
        {"InspectorPI50_camera.eds",
         "0x28, 0x03, 0x0C, 0x00, 0x83, 0x00, 0x81, 0x01",
         {{1, 102, 1, 101, "Default", "Default", ""},
          {1, 100, 1, 103, "Default", "Default", ""},
          {1, 100, 1, 105, "Default", "Default", ""},
          {1, 100, 1, 107, "Default", "Default", ""},
          {1, 100, 1, 109, "Default", "Default", ""},
          {1, 102, 1, 103, "Default", "Default", ""},
          {1, 102, 1, 105, "Default", "Default", ""},
          {1, 102, 1, 107, "Default", "Default", ""},
          {1, 102, 1, 109, "Default", "Default", ""},
          {1, 254, 1, 101, "3", "Default", ""},
          {1, 254, 1, 103, "3", "Default", ""},
          {1, 254, 1, 105, "3", "Default", ""},
          {1, 254, 1, 107, "3", "Default", ""},
          {1, 254, 1, 109, "3", "Default", ""},
          {1, 255, 1, 101, "3", "Default", ""},
          {1, 255, 1, 103, "3", "Default", ""},
          {1, 255, 1, 105, "3", "Default", ""},
          {1, 255, 1, 107, "3", "Default", ""},
          {1, 255, 1, 109, "3", "Default", ""}},
         {}},
        // An extended assembly: its members are assemblies (64 bits of Assem200, 144 of
        // Assem201), which stand for their 8 + 18 one-byte parameters. Connection 2 has a
        // [Param7] connection point.
        {"MVK_ME_DIO16_4P.eds",
         "0x80, 0x02, 0x07, 0x00, 0xF6, 0xD8, 0x81, 0x0D",
         {{170, 140, 170, 100, "Default", "Default", "Assem170"},
          {170, 193, 170, 100, "3", "Default", "Assem170"},
          {175, 140, 175, 100, "Default", "Default", ""},
          {175, 193, 175, 100, "3", "Default", ""},
          {170, 192, 170, 100, "3", "Default", ""}},
         {{1, 26, "0x00,0x00,0x00", 26, ""}, {2, 26, "0x00,0x00,0x00", 26, ""}}},
        {"TM221_Generic.eds",
         "0xF3, 0x00, 0x0E, 0x00, 0x03, 0x10, 0x81, 0x04",
         {{3, 150, 3, 198, "Default", "3", ""},
          {3, 150, 3, 100, "Default", "Default", ""},
          {3, 198, 3, 100, "3", "Default", ""}},
         {}},
        // Connection fields given as parameter references; padded-path entries are dropped.
        {"eds_pie_demo.eds",
         "0xFF, 0xFF, 0x0C, 0x00, 0x01, 0x00, 0x81, 0x01",
         {{1, 2, 1, 3, "Default", "Default", ""}},
         {}},
        {"ifm_IOL_Master_AL1322.eds",
         "0x42, 0x01, 0x0C, 0x00, 0x2A, 0x05, 0x81, 0x06",
         {{199, 150, 199, 100, "Default", "Default", "Assem199"},
          {199, 150, 199, 101, "Default", "Default", "Assem199"},
          {199, 151, 199, 102, "Default", "Default", "Assem199"},
          {199, 193, 199, 100, "3", "Default", "Assem199"},
          {199, 192, 199, 100, "3", "Default", ""}},
         {{1, 66, "0x03,0x04,0x03,0x00,0x01,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x01", 98, ""},
          {4, 66, "0x03,0x04,0x03,0x00,0x01,0x00", 98, ""}}},
        {"opener_sample_app.eds",
         "0x01, 0x00, 0x0C, 0x00, 0xE9, 0xFD, 0x82, 0x03",
         {{151, 150, 151, 100, "Default", "Default", "Assem151"},
          {151, 152, 151, 100, "3", "Default", ""},
          {151, 153, 151, 100, "3", "Default", ""}},
         {{1, 10, "0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00", 10, ""}}},
    };
    return c;
}

// Adding an EDS file to the directory without a table entry, or the reverse, fails here.
TEST(EdsSharedFiles, EveryFileIsCovered) {
    QUILLON_NEEDS_SHARED_EDS();
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(quillon::testing::sharedEdsDir()))
        files += e.path().extension() == ".eds";
    EXPECT_EQ(files, cases().size());
}

TEST(EdsSharedFiles, Connections) {
    QUILLON_NEEDS_SHARED_EDS();
    for (const auto& fc : cases()) {
        SCOPED_TRACE(fc.file);
        // fileFound is asserted first, so a missing file aborts this file's checks instead of
        // giving empty comparisons.
        const EdsConnections eds = readEdsConnectionsFile(path(fc.file));
        ASSERT_TRUE(eds.fileFound);
        EXPECT_EQ(electronicKeyText(eds.device), fc.key);
        ASSERT_EQ(eds.List_Conn.size(), fc.connections.size());
        for (std::size_t i = 0; i < fc.connections.size(); ++i) {
            const TConnData& got = eds.List_Conn[i];
            const Conn& want = fc.connections[i];
            // The grid row gives the dimension texts the user sees, such as "Default" or "3".
            const auto row = connectionGridRow(got);
            // ConnIndex is 1-based and follows list order.
            EXPECT_EQ(got.ConnIndex, static_cast<int>(i + 1));
            EXPECT_EQ(got.InstanceOT, want.instOT) << i;
            EXPECT_EQ(got.ConnPointOT, want.cpOT) << i;
            EXPECT_EQ(got.InstanceTO, want.instTO) << i;
            EXPECT_EQ(got.ConnPointTO, want.cpTO) << i;
            EXPECT_EQ(row[7], want.dimOT) << i;
            EXPECT_EQ(row[8], want.dimTO) << i;
            EXPECT_EQ(got.TargetConfFormat, want.format) << i;
            // Connection names keep their surrounding quotes from the EDS file.
            EXPECT_TRUE(got.ConnName.starts_with('"')) << i;
        }
    }
}

TEST(EdsSharedFiles, ConfigurationAssemblies) {
    QUILLON_NEEDS_SHARED_EDS();
    for (const auto& fc : cases()) {
        SCOPED_TRACE(fc.file);
        const EdsConnections eds = readEdsConnectionsFile(path(fc.file));
        for (const Config& want : fc.configs) {
            // Guards the index below, since connection numbers in the table are 1-based.
            ASSERT_LE(static_cast<std::size_t>(want.connection), eds.List_Conn.size());
            const TConnData& c = eds.List_Conn[static_cast<std::size_t>(want.connection - 1)];
            // Builds the same configuration an import would, from the connection's size and
            // format, and decodes it with '.'.
            TTargetConfig tc;
            tc.FileName = path(fc.file);
            tc.Size = c.TargetConfSize;
            tc.Format = c.TargetConfFormat;
            const common::Status s = DecodeTargetConf(tc, '.');
            if (!want.error.empty()) {
                ASSERT_TRUE(s);
                EXPECT_NE(s->message.find(want.error), std::string::npos) << s->message;
                // A decoding error must name the file as well as the expected text.
                EXPECT_NE(s->message.find(fc.file), std::string::npos) << s->message;
                continue;
            }
            ASSERT_FALSE(s) << s->message;
            EXPECT_EQ(tc.ListParamObject.size(), want.members);
            EXPECT_EQ(tc.configBytes().size(), want.bytes);
            EXPECT_TRUE(tc.GetConfigStrData().starts_with(want.dataSegmentHead));
        }
    }
}

// Every connection of every file, and every assembly of its "[Assembly]" section, decodes
// without a crash: into members, or into an error that names a parameter.
TEST(EdsSharedFiles, EveryAssemblyDecodes) {
    QUILLON_NEEDS_SHARED_EDS();
    for (const auto& fc : cases()) {
        SCOPED_TRACE(fc.file);
        const auto lines = readEdsLines(path(fc.file));
        ASSERT_TRUE(lines);
        std::vector<std::string> keys;
        // Keys from connections may be empty where a connection has no format; they are decoded
        // like the rest.
        for (const auto& c : readEdsConnections(*lines).List_Conn)
            keys.push_back(c.TargetConfFormat);
        for (const auto& raw : *lines) {
            const std::string_view l = edsLineContent(raw);
            if (l.starts_with("Assem") && l.find('=') != std::string_view::npos)
                keys.emplace_back(common::trimmed(l.substr(0, l.find('='))));
        }
        ASSERT_FALSE(keys.empty());
        for (const auto& key : keys) {
            TTargetConfig tc;
            tc.FileName = path(fc.file);
            tc.Format = key;
            // Decodes against the already-read lines with ',' as the separator argument; any error
            // must mention a parameter.
            const common::Status s = DecodeTargetConf(tc, *lines, ',');
            if (s) {
                EXPECT_NE(s->message.find("parameter "), std::string::npos) << s->message;
            }
            // Checked even after an error. configBytes must total each member's width: 4 for REAL,
            // 8 for the other real type, otherwise DataSizeByte with negatives counted as 0.
            std::size_t bytes = 0;
            for (const auto& p : tc.ListParamObject)
                bytes += p.isReal() ? (p.DataType == kDataTypeReal ? 4 : 8)
                                    : static_cast<std::size_t>(std::max(p.DataSizeByte, 0));
            EXPECT_EQ(tc.configBytes().size(), bytes) << key;
        }
    }
}

}  // namespace
}  // namespace quillon::eip
