/*
 * Tests loadParGen and saveParGen against real files. A fixture gives each test its own temporary
 * folder, named after the test and removed afterwards, and writes raw text under kParGenFileName.
 * A missing file loads as defaults, and saving those defaults must produce exactly kDefaultFile.
 * Loaded values keep their texts, while ports and flags are normalized on save. Malformed XML must
 * give an error naming the file and line. An empty file and a path in a missing folder must also
 * give errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "core/params/pargen_file.h"

namespace quillon::params {
namespace {

namespace fs = std::filesystem;

class ParGenFile : public ::testing::Test {
  protected:
    // Removing the folder first clears leftovers from an interrupted earlier run. The test name in
    // the path keeps the tests from sharing files.
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("quillon_pargen_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Binary mode writes the text bytes unchanged, so line numbers and exact contents stay as
    // given on any platform.
    fs::path write(const std::string& text) {
        const fs::path p = m_dir / kParGenFileName;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    fs::path m_dir;
};

// The whole file as written from the defaults: root, comment, 34 elements in order.
const char* const kDefaultFile =
    "<Par_Gen>\n"
    "\t<EtherNetIP_Master_IP1>192</EtherNetIP_Master_IP1>\n"
    "\t<EtherNetIP_Master_IP2>168</EtherNetIP_Master_IP2>\n"
    "\t<EtherNetIP_Master_IP3>0</EtherNetIP_Master_IP3>\n"
    "\t<EtherNetIP_Master_IP4>5</EtherNetIP_Master_IP4>\n"
    "\t<EtherNetIP_Master_SM1>255</EtherNetIP_Master_SM1>\n"
    "\t<EtherNetIP_Master_SM2>255</EtherNetIP_Master_SM2>\n"
    "\t<EtherNetIP_Master_SM3>255</EtherNetIP_Master_SM3>\n"
    "\t<EtherNetIP_Master_SM4>0</EtherNetIP_Master_SM4>\n"
    "\t<EtherNetIP_Master_GAT1>192</EtherNetIP_Master_GAT1>\n"
    "\t<EtherNetIP_Master_GAT2>168</EtherNetIP_Master_GAT2>\n"
    "\t<EtherNetIP_Master_GAT3>0</EtherNetIP_Master_GAT3>\n"
    "\t<EtherNetIP_Master_GAT4>1</EtherNetIP_Master_GAT4>\n"
    "\t<EtherNetIP_Master_EN_GAT>0</EtherNetIP_Master_EN_GAT>\n"
    "\t<EtherNetIP_Master_Port>44818</EtherNetIP_Master_Port>\n"
    "\t<PROFINET_IP1>192</PROFINET_IP1>\n"
    "\t<PROFINET_IP2>168</PROFINET_IP2>\n"
    "\t<PROFINET_IP3>0</PROFINET_IP3>\n"
    "\t<PROFINET_IP4>6</PROFINET_IP4>\n"
    "\t<PROFINET_SM1>255</PROFINET_SM1>\n"
    "\t<PROFINET_SM2>255</PROFINET_SM2>\n"
    "\t<PROFINET_SM3>255</PROFINET_SM3>\n"
    "\t<PROFINET_SM4>0</PROFINET_SM4>\n"
    "\t<PROFINET_GAT1>192</PROFINET_GAT1>\n"
    "\t<PROFINET_GAT2>168</PROFINET_GAT2>\n"
    "\t<PROFINET_GAT3>0</PROFINET_GAT3>\n"
    "\t<PROFINET_GAT4>1</PROFINET_GAT4>\n"
    "\t<PROFINET_EN_GAT>0</PROFINET_EN_GAT>\n"
    "\t<PROFINET_PORT>34964</PROFINET_PORT>\n"
    "\t<PROFINET_NAME_STA>devicename1</PROFINET_NAME_STA>\n"
    "\t<PROFINET_NB_IN>1438</PROFINET_NB_IN>\n"
    "\t<PROFINET_NB_OUT>1438</PROFINET_NB_OUT>\n"
    "\t<PROFINET_Create_Single_Module>0</PROFINET_Create_Single_Module>\n"
    "\t<PROFINET_ENABLE_DIAGNOSTIC>0</PROFINET_ENABLE_DIAGNOSTIC>\n"
    "\t<PROFINET_DIAGNOSTIC_ADDRESS>0</PROFINET_DIAGNOSTIC_ADDRESS>\n"
    "</Par_Gen>\n"
    "<!--SW_VERSION = 1.020-->\n";

TEST_F(ParGenFile, MissingFileGivesDefaultsAndSavesExactDocument) {
    const fs::path path = m_dir / kParGenFileName;
    // A missing file is not an error; it yields a default ParGen.
    auto loaded = loadParGen(path);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(*loaded, ParGen{});
    // saveParGen returns a Status that is empty on success, hence ASSERT_FALSE.
    ASSERT_FALSE(saveParGen(*loaded, path));
    EXPECT_EQ(*common::readWholeFile(path), kDefaultFile);
    // After a successful save, no "ParGen.xml.tmp" may remain beside the file.
    EXPECT_FALSE(fs::exists(m_dir / "ParGen.xml.tmp"));
}

TEST_F(ParGenFile, ValuesAreKeptAsTextAndCarriedThrough) {
    // A 40-character station name must load whole, so reading applies no length limit.
    const std::string longName(40, 'n');
    // Elements in any order, a foreign root name, odd texts, ports and flags that must not
    // be taken over, and a second element of a name (the first counts).
    const fs::path path = write(
        "<?xml version=\"1.0\"?>\n<!-- leading comment -->\n<Other>\n"
        "<PROFINET_NB_IN>5000</PROFINET_NB_IN>\n"
        "<PROFINET_IP1>007</PROFINET_IP1><PROFINET_IP1>8</PROFINET_IP1>\n"
        "<EtherNetIP_Master_Port>502</EtherNetIP_Master_Port><PROFINET_PORT>1</PROFINET_PORT>\n"
        "<PROFINET_EN_GAT>true</PROFINET_EN_GAT>\n"
        "<EtherNetIP_Master_EN_GAT>1</EtherNetIP_Master_EN_GAT>\n"
        "<PROFINET_ENABLE_DIAGNOSTIC> 1</PROFINET_ENABLE_DIAGNOSTIC>\n"
        "<PROFINET_Create_Single_Module>1</PROFINET_Create_Single_Module>\n"
        "<EtherNetIP_Master_GAT2>999</EtherNetIP_Master_GAT2>\n"
        "<PROFINET_SM3></PROFINET_SM3><PROFINET_SM4> 7 </PROFINET_SM4>\n"
        "<PROFINET_NAME_STA>" +
        longName +
        "</PROFINET_NAME_STA>\n<PROFINET_DIAGNOSTIC_ADDRESS>abc</PROFINET_DIAGNOSTIC_ADDRESS>\n"
        "</Other>\n");
    auto loaded = loadParGen(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    const ParGen& v = *loaded;
    // Only the exact text "1" reads as true: "true" and " 1" give false. The ports 502 and 1 from
    // the file are not taken over, and the second PROFINET_IP1 is ignored in favor of "007". Empty
    // and padded texts such as " 7 " are kept as written.
    ParGen expected;
    expected.PROFINET_NB_IN = "5000";
    expected.PROFINET.IP[0] = "007";
    expected.PROFINET.EN_GAT = false;
    expected.EtherNetIP_Master.EN_GAT = true;
    expected.PROFINET_ENABLE_DIAGNOSTIC = false;
    expected.PROFINET_Create_Single_Module = true;
    expected.EtherNetIP_Master.GAT[1] = "999";
    expected.PROFINET.SM[2] = "";
    expected.PROFINET.SM[3] = " 7 ";
    expected.PROFINET_NAME_STA = longName;
    expected.PROFINET_DIAGNOSTIC_ADDRESS = "abc";
    EXPECT_EQ(v, expected);

    // Saving writes the fixed ports and "1"/"0", and reading it back gives the same values.
    ASSERT_FALSE(saveParGen(v, path));
    const std::string saved = *common::readWholeFile(path);
    // The ports are written with their fixed values 44818 and 34964 whatever the file held, and a
    // false flag is written as "0".
    EXPECT_NE(saved.find("<EtherNetIP_Master_Port>44818</EtherNetIP_Master_Port>"),
              std::string::npos);
    EXPECT_NE(saved.find("<PROFINET_PORT>34964</PROFINET_PORT>"), std::string::npos);
    EXPECT_NE(saved.find("<PROFINET_EN_GAT>0</PROFINET_EN_GAT>"), std::string::npos);
    EXPECT_NE(saved.find("<PROFINET_NB_IN>5000</PROFINET_NB_IN>"), std::string::npos);
    EXPECT_NE(saved.find("<EtherNetIP_Master_GAT2>999</EtherNetIP_Master_GAT2>"),
              std::string::npos);
    auto again = loadParGen(path);
    ASSERT_TRUE(again.ok());
    // Reading the saved file must give the same values, so the normalized ports and flags lose
    // nothing that the ParGen holds.
    EXPECT_EQ(*again, v);
}

TEST_F(ParGenFile, MalformedFileNamesFileAndLine) {
    // <Broken> is never closed, so the mismatch shows at </Par_Gen> on the fourth line of the
    // text. The message must name that line and the path.
    const fs::path path =
        write("<Par_Gen>\n<PROFINET_IP1>1</PROFINET_IP1>\n<Broken>\n</Par_Gen>\n");
    auto loaded = loadParGen(path);
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().message.find(path.string()), std::string::npos);
    EXPECT_NE(loaded.error().message.find("line 4"), std::string::npos) << loaded.error().message;
}

TEST_F(ParGenFile, EmptyFileIsAnErrorAndFailedSaveIsReported) {
    // An empty file is an error, unlike a missing one.
    EXPECT_FALSE(loadParGen(write("")).ok());
    // The folder does not exist, so the save must fail with a Status whose message contains the
    // path.
    const fs::path path = m_dir / "no such folder" / kParGenFileName;
    const common::Status st = saveParGen(ParGen{}, path);
    ASSERT_TRUE(st.has_value());
    EXPECT_NE(st->message.find(path.string()), std::string::npos);
}

}  // namespace
}  // namespace quillon::params
