// compile, dump-image and update-job run as a user runs them, on a copy of the Plant1
// configuration.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "cli_runner.h"
#include "core/common/xml_file.h"

namespace {

namespace fs = std::filesystem;
using quillon::testing::CliResult;
using quillon::testing::runCliWithRoot;

// Gives each test its own copy of the image fixture tree, with m_root as the CLI root and Plant1
// under PROJECTS.
class ImageCli : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps concurrent test processes apart. remove_all first clears a copy
        // left behind by an earlier process with the same id.
        m_root = fs::temp_directory_path() / ("quillon_cli_image_" + std::to_string(getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        fs::copy(fs::path(QUILLON_FIXTURES) / "image/root", m_root, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(m_root); }
    fs::path project() const { return m_root / "PROJECTS" / "Plant1"; }
    fs::path m_root;
};

TEST_F(ImageCli, CompileThenDumpShowsTheDocumentedImage) {
    // runCliWithRoot takes a single command line, so paths below are wrapped in double quotes to
    // survive spaces.
    const CliResult c = runCliWithRoot(m_root, "compile Plant1");
    ASSERT_EQ(c.status, 0) << c.err;
    const fs::path bank = project() / "bin" / "bank.bin";
    EXPECT_EQ(c.out, bank.string() + ": 2469 bytes\n");
    EXPECT_EQ(fs::file_size(bank), 2469u);

    const CliResult d = runCliWithRoot(m_root, "dump-image \"" + bank.string() + "\" --json");
    ASSERT_EQ(d.status, 0) << d.err;
    // The second connection's offsets follow the first: input_offset 10 is 0 plus the first's
    // num_input of 10, and output_offset 4 is 0 plus its num_output of 4. total_input 16 is 10
    // plus 6. One connection has a key and no data, the other data and no key.
    const auto expected = nlohmann::json::parse(R"({
      "size": 2469, "checksum_ok": true,
      "block": {"profinet_ip": "192.168.0.6", "profinet_mask": "255.255.255.0",
                "profinet_gateway": "255.255.255.255", "ports": [5000, 44818, 44818],
                "total_input": 16, "total_output": 8, "diagnostic_position": 7,
                "eip_ip": "192.168.0.5", "eip_mask": "255.255.255.0",
                "eip_gateway": "255.255.255.255", "table_address": 428032,
                "name_of_station": "devicename1"},
      "connections": [
        {"ip": "10.0.0.2", "start_input": 0, "num_input": 10, "input_offset": 0,
         "start_output": 0, "num_output": 4, "output_offset": 0,
         "instance_to": 1, "conn_point_to": 100, "instance_ot": 1, "conn_point_ot": 101,
         "poll_time": 1000, "flags": 32, "key_address": 428434, "data_address": 428432,
         "key": "0x01,0x00,0x0C,0x00,0x22,0x00,0x81,0x01", "data": null},
        {"ip": "10.0.0.3", "start_input": 0, "num_input": 6, "input_offset": 10,
         "start_output": 0, "num_output": 2, "output_offset": 4,
         "instance_to": 101, "conn_point_to": 101, "instance_ot": 100, "conn_point_ot": 100,
         "poll_time": 500, "flags": 288, "key_address": 428432, "data_address": 428446,
         "key": null, "data": "0x2C,0x01,0x00"}],
      "problems": []})");
    EXPECT_EQ(nlohmann::json::parse(d.out), expected) << d.out;

    const CliResult text = runCliWithRoot(m_root, "dump-image \"" + bank.string() + "\"");
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("checksum: "), std::string::npos);

    const fs::path other = m_root / "copy.bin";
    // Compiling to -o must give the same bytes as the default bank.bin, with no warning.
    const CliResult o = runCliWithRoot(m_root, "compile Plant1 -o \"" + other.string() + "\"");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(*quillon::common::readWholeFile(other), *quillon::common::readWholeFile(bank));
    EXPECT_EQ(o.err, "");
}

// A configuration whose communication parameters were never saved still compiles, from the
// defaults, but says so.
TEST_F(ImageCli, CompileWithoutParGenWarns) {
    fs::remove(project() / "ParGen.xml");
    const CliResult c = runCliWithRoot(m_root, "compile Plant1");
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.err, "warning: ParGen.xml: settings never saved; the defaults would be used\n");
    EXPECT_TRUE(fs::exists(project() / "bin" / "bank.bin"));
}

TEST_F(ImageCli, RefusalsLeaveTheImageAlone) {
    const fs::path bank = project() / "bin" / "bank.bin";
    // The placeholder shows whether a refused compile touched an existing image.
    std::ofstream(bank) << "earlier";
    std::string rows;
    // Eleven enabled rows make compile refuse, and the count appears in its message.
    for (int i = 0; i < 11; ++i)
        rows += "<row Enable=\"Y\"/>";
    std::ofstream(project() / "EtherNetIP_Master_Rules.xml")
        << "<EtherNetIP_Master_Access>" << rows << "</EtherNetIP_Master_Access>";
    CliResult r = runCliWithRoot(m_root, "compile Plant1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("11 enabled rows"), std::string::npos) << r.err;
    EXPECT_EQ(*quillon::common::readWholeFile(bank), "earlier");

    r = runCliWithRoot(m_root, "compile Nowhere");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Nowhere"), std::string::npos);
    // compile without a project name is a usage error, status 2.
    EXPECT_EQ(runCliWithRoot(m_root, "compile").status, 2);
}

TEST_F(ImageCli, DumpReportsDamage) {
    ASSERT_EQ(runCliWithRoot(m_root, "compile Plant1").status, 0);
    const fs::path bank = project() / "bin" / "bank.bin";
    std::string bytes = *quillon::common::readWholeFile(bank);
    bytes[0x2A8] = 'D';  // name of station changed, checksum not
    std::ofstream(bank, std::ios::binary) << bytes;
    CliResult r = runCliWithRoot(m_root, "dump-image \"" + bank.string() + "\" --json");
    // A checksum mismatch still yields the dump, with checksum_ok false, but exits 1 and mentions
    // the checksum on stderr.
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(nlohmann::json::parse(r.out)["checksum_ok"].get<bool>());
    EXPECT_NE(r.err.find("checksum"), std::string::npos);

    // Cut to 100 bytes, the image is refused with its actual size in the message.
    std::ofstream(bank, std::ios::binary) << bytes.substr(0, 100);
    r = runCliWithRoot(m_root, "dump-image \"" + bank.string() + "\"");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("100 bytes"), std::string::npos) << r.err;
}

// The image holds the name of station in single bytes: both output forms show them as
// ISO-8859-1 characters, whatever they are.
TEST_F(ImageCli, DumpShowsEveryNameOfStation) {
    const fs::path parGen = project() / "ParGen.xml";
    std::string xml = *quillon::common::readWholeFile(parGen);
    const std::string plain = "<PROFINET_NAME_STA>devicename1<";
    // The XML holds é as the two UTF-8 bytes C3 A9. The image must hold the single byte E9, and
    // the eight bytes compared include the terminating zero.
    xml.replace(xml.find(plain), plain.size(), "<PROFINET_NAME_STA>st\xC3\xA9tion<");
    std::ofstream(parGen, std::ios::binary) << xml;
    ASSERT_EQ(runCliWithRoot(m_root, "compile Plant1").status, 0);
    const fs::path bank = project() / "bin" / "bank.bin";
    std::string bytes = *quillon::common::readWholeFile(bank);
    ASSERT_EQ(bytes.substr(0x2A8, 8), std::string("st\xE9tion\0", 8));

    CliResult r = runCliWithRoot(m_root, "dump-image \"" + bank.string() + "\" --json");
    ASSERT_EQ(r.status, 0) << r.err;
    // Each stored byte is turned back into UTF-8, so E9 returns as C3 A9.
    EXPECT_EQ(nlohmann::json::parse(r.out)["block"]["name_of_station"], "st\xC3\xA9tion");
    r = runCliWithRoot(m_root, "dump-image \"" + bank.string() + "\"");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("name of station: st\xC3\xA9tion\n"), std::string::npos) << r.out;

    // Bytes no compiler writes (checksum left wrong): still dumped, with exit status 1.
    bytes.replace(0x2A8, 4, "\xFF\x80\xC3\x01");
    std::ofstream(bank, std::ios::binary) << bytes;
    r = runCliWithRoot(m_root, "dump-image \"" + bank.string() + "\" --json");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(nlohmann::json::parse(r.out)["block"]["name_of_station"],
              "\xC3\xBF\xC2\x80\xC3\x83\x01ion");
    r = runCliWithRoot(m_root, "dump-image \"" + bank.string() + "\"");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("name of station: \xC3\xBF\xC2\x80\xC3\x83\x01ion\n"), std::string::npos);
}

TEST_F(ImageCli, UpdateJobWritesTheJobFileInTheProgramFolder) {
    // --mode cfg leaves the firmware file out of the job, and --no-read-back writes Ope_Read_Back
    // 0. bank.bin is not compiled yet, which costs only a warning.
    CliResult r =
        runCliWithRoot(m_root, "update-job Plant1 --ip 10.0.0.9 --mode cfg --no-read-back");
    ASSERT_EQ(r.status, 0) << r.err;
    // The job is written, but the image it names is not there yet.
    const fs::path bank = project() / "bin" / "bank.bin";
    EXPECT_EQ(r.err, "warning: " + bank.string() + " does not exist\n");
    const fs::path job = m_root / "Ethernet_Update.xml";
    EXPECT_EQ(r.out, job.string() + "\n");
    const std::string text = *quillon::common::readWholeFile(job);
    EXPECT_NE(text.find("<IP_Address_Dev>10.0.0.9</IP_Address_Dev>"), std::string::npos);
    EXPECT_NE(text.find("<Ope_FileName>" + (project() / "bin" / "bank.bin").string() + "<"),
              std::string::npos);
    EXPECT_NE(text.find("<Ope_Read_Back>0</Ope_Read_Back>"), std::string::npos);
    EXPECT_EQ(text.find("Sim31413.sim"), std::string::npos);

    // A three-part address is refused with status 1, and the job from the previous run stays
    // unchanged.
    r = runCliWithRoot(m_root, "update-job Plant1 --ip 10.0.0");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error!!! Check the Ip Address\n");
    EXPECT_EQ(*quillon::common::readWholeFile(job), text);
    // all is not an accepted mode, so the run is a usage error.
    EXPECT_EQ(runCliWithRoot(m_root, "update-job Plant1 --ip 10.0.0.9 --mode all").status, 2);

    // Without --mode the job also names the firmware, and each missing file gets its own warning,
    // firmware first.
    r = runCliWithRoot(m_root, "update-job Plant1 --ip 10.0.0.9");
    ASSERT_EQ(r.status, 0);
    const fs::path firmware = m_root / "MASTER" / "Sim31413.sim";
    EXPECT_EQ(r.err, "warning: " + firmware.string() +
                         " does not exist\nwarning: " + bank.string() + " does not exist\n");
    // Once both files exist no warning is printed. Read back is on by default.
    ASSERT_EQ(runCliWithRoot(m_root, "compile Plant1").status, 0);
    std::ofstream(firmware) << "firmware";
    EXPECT_EQ(runCliWithRoot(m_root, "update-job Plant1 --ip 10.0.0.9").err, "");
    const std::string both = *quillon::common::readWholeFile(job);
    EXPECT_NE(both.find((m_root / "MASTER" / "Sim31413.sim").string()), std::string::npos);
    EXPECT_NE(both.find("<Ope_Read_Back>1</Ope_Read_Back>"), std::string::npos);
}

}  // namespace
