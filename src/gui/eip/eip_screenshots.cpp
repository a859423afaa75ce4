/*
 * Builds sample data for screenshots of the EtherNet/IP windows: a scan list saved into the active
 * configuration's rules file, an EDS file written to a given folder, a target configuration and a
 * list of found adapters. Each piece is made in memory from fixed values. Only writeSampleScanList
 * and writeSampleEds touch the disk, and both ignore the result of the write. Row 1 of the scan
 * list carries sampleTargetConfig, so its Data Segment cell shows that configuration's text.
 */
#include "gui/eip/eip_screenshots.h"

#include "core/common/xml_file.h"
#include "core/eip/scan_list.h"

namespace quillon::gui {

namespace {

// The EDS text that writeSampleEds writes verbatim: a device section, three parameters (one with
// an enumeration), a configuration assembly that lists them, and three connections.
constexpr const char* kSampleEds = R"($ Sample adapter
[Device]
        VendCode = 1;
        ProdType = 12;
        ProdCode = 34;
        MajRev = 2;
        MinRev = 3;
        ProdName = "Valve terminal 16DO";

[Params]
        Param1 = 0,,,0x0000,0xC7,2,"Switch-on delay","ms","Delay between the connection opening and the outputs switching on",0,1000,50,,,,,,,,;
        Param2 = 0,,,0x0000,0xCA,4,"Analog gain","","Gain of the analog outputs",0,10,1,,,,,,,,;
        Param3 = 0,,,0x0000,0xC6,1,"Fault mode","","What the outputs do when the connection fails",0,2,0,,,,,,,,;
        Enum3 = 0,"Hold last state",1,"All off",2,"Substitute values";

[Assembly]
        Assem150 = "Config","",,0x0000,,,16,Param1,32,Param2,8,Param3,8,;

[Connection Manager]
        Connection1 = 0x04010002,0x44640405,20000,8,Assem100,20000,16,Assem101,,,8,Assem150,
                "Exclusive Owner","Outputs and inputs","20 04 24 96 2C 97 2C 98";
        Connection2 = 0x04010002,0x44640405,,0,Assem199,,16,Assem101,,,,,
                "Input Only","Inputs, no outputs","20 04 24 96 2C C6 2C 98";
        Connection3 = 0x04010002,0x44640405,,0,Assem199,,16,Assem101,,,,,
                "Listen Only","Needs an owner","20 04 24 96 2C C7 24 64 2C 98";
)";

}  // namespace

// Mirrors Assem150 of the sample EDS: the three parameters in order, plus one padding member. The
// bit sizes add up to the Size of 8 bytes (16 + 32 + 8 + 8 = 64 bits), and the DataSizeByte values
// give the same 2 + 4 + 1 + 1 = 8.
eip::TTargetConfig sampleTargetConfig() {
    eip::TTargetConfig c;
    c.FileName = "valve_terminal.eds";
    c.Size = "8";
    c.Format = "Assem150";
    c.AO_Name = "Config";
    eip::TTC_ParamObj delay;
    delay.BitSize = "16";
    delay.ParamName = "Param1";
    delay.Name = "Switch-on delay";
    delay.DataSizeByte = 2;
    delay.DataType = 199;
    delay.Max = 1000;
    delay.Default = 50;
    delay.Value = 120;
    eip::TTC_ParamObj gain;
    gain.BitSize = "32";
    gain.ParamName = "Param2";
    gain.Name = "Analog gain";
    gain.DataSizeByte = 4;
    // The gain is a real, so its limits and value go into the Real fields instead of Max, Default
    // and Value.
    gain.DataType = eip::kDataTypeReal;
    gain.MaxReal = 10;
    gain.DefaultReal = 1;
    gain.ValueReal = 2.5;
    eip::TTC_ParamObj mode;
    mode.BitSize = "8";
    mode.ParamName = "Param3";
    mode.Name = "Fault mode";
    mode.DataSizeByte = 1;
    mode.DataType = 198;
    mode.Max = 2;
    mode.Value = 1;
    mode.Enum = true;
    // ListEnum pairs each value with its text, and EnumString holds the same texts in value order,
    // as Enum3 of the sample EDS lists them.
    mode.ListEnum = {{0, "Hold last state"}, {1, "All off"}, {2, "Substitute values"}};
    mode.EnumString = {"Hold last state", "All off", "Substitute values"};
    eip::TTC_ParamObj pad;
    pad.BitSize = "8";
    // The padding member carries only a size, with Empty set and no parameter name.
    pad.Empty = true;
    pad.DataSizeByte = 1;
    c.ListParamObject = {delay, gain, mode, pad};
    return c;
}

void writeSampleScanList(const AppContext& ctx) {
    eip::ScanList t;
    struct Row {
        const char *ip, *startIn, *numIn, *startOut, *numOut, *mnemonic;
    };
    // The input ranges are 0..15, 16..47 and 40..103, so rows 2 and 3 share input bytes 40..47.
    // The output ranges 0..7, 8..11 and 12..15 do not touch.
    const Row rows[] = {{"192.168.1.21", "0", "16", "0", "8", "Valve terminal"},
                        {"192.168.1.22", "16", "32", "8", "4", "Drive conveyor 1"},
                        {"192.168.1.23", "40", "64", "12", "4", "Scale (check inputs)"}};
    // Scan-list rows are 1-based while the array is 0-based, so row r reads rows[r - 1]. Every row
    // gets the same poll time, instances, headers and switches, and row 1 is changed after the
    // loop.
    for (int r = 1; r <= 3; ++r) {
        const Row& x = rows[r - 1];
        t.setCell(r, eip::kColIpAddress, x.ip);
        t.setCell(r, eip::kColStartInput, x.startIn);
        t.setCell(r, eip::kColNumInput, x.numIn);
        t.setCell(r, eip::kColStartOutput, x.startOut);
        t.setCell(r, eip::kColNumOutput, x.numOut);
        t.setCell(r, eip::kColTimePoll, "100");
        t.setCell(r, eip::kColInstanceTO, "150");
        t.setCell(r, eip::kColConnPointTO, "152");
        t.setCell(r, eip::kColInstanceOT, "150");
        t.setCell(r, eip::kColConnPointOT, "151");
        t.setCell(r, eip::kColDimHeaderTO, "Default");
        t.setCell(r, eip::kColDimHeaderOT, "Default");
        t.setCell(r, eip::kColEnableKey, "N");
        t.setCell(r, eip::kColEnableDataSegment, "N");
        t.setCell(r, eip::kColResetData, "Y");
        t.setCell(r, eip::kColMnemonic, x.mnemonic);
    }
    // Row 1 alone enables the electronic key and the data segment, overwriting the N that the loop
    // set.
    t.setCell(1, eip::kColEnableKey, "Y");
    t.setCell(1, eip::kColElectronicKey, "0x01, 0x00, 0x0C, 0x00, 0x22, 0x00, 0x82, 0x03");
    t.setCell(1, eip::kColEnableDataSegment, "Y");
    t.targetConf(1) = sampleTargetConfig();
    // The cell is filled from the configuration just attached, so the cell text and the
    // configuration agree.
    t.setCell(1, eip::kColDataSegment, t.targetConf(1)->GetConfigStrData());
    (void)eip::saveScanList(ctx.state.filePath(project::StepFile::EtherNetIP_Master_Rules), t);
}

QString writeSampleEds(const std::filesystem::path& dir) {
    const std::filesystem::path path = dir / "valve_terminal.eds";
    (void)common::writeFileAtomically(path, kSampleEds);
    return qs(path.string());
}

// Each adapter is built by the lambda with state 3 and the given identity fields. The first one
// shares vendor 1, device type 12, product code 34 and major revision 2 with the sample EDS's
// device section; its minor revision is 1, against the file's 3.
std::vector<eip::FoundAdapter> sampleAdapters() {
    auto adapter = [](const char* ip, std::uint16_t vendor, std::uint16_t type, std::uint16_t code,
                      std::uint8_t major, std::uint8_t minor, std::uint32_t serial,
                      const char* name) {
        eip::FoundAdapter a;
        a.ip = ip;
        a.identity.vendorId = vendor;
        a.identity.deviceType = type;
        a.identity.productCode = code;
        a.identity.majorRevision = major;
        a.identity.minorRevision = minor;
        a.identity.serialNumber = serial;
        a.identity.productName = name;
        a.identity.state = 3;
        return a;
    };
    return {adapter("10.0.0.7", 1, 12, 34, 2, 1, 0x00A1B2C3, "Valve bank"),
            adapter("10.0.0.8", 1, 7, 101, 1, 3, 0x0010FE21, "Remote I/O 16DI/16DO"),
            adapter("10.0.0.12", 283, 43, 2, 4, 12, 0x7C00012A, "Drive 2.2 kW")};
}

}  // namespace quillon::gui
