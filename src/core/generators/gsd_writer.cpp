/*
 * Builds the PROFIBUS DP GSD text of the gateway from two byte counts. gatherGsdInputs reads the
 * counts from the project's ParGen file, and checkGsdInputs limits them to 0..244.
 * buildGsdDocument then runs the section writers in file order over one GsdLines buffer, which
 * ends each line with CR LF. Only the slave values and the module list use the counts; every other
 * section is constant. writeGsdFile repeats the check before its atomic write.
 */
#include "core/generators/gsd_writer.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "core/common/number_text.h"
#include "core/common/xml_file.h"
#include "core/params/pargen_file.h"
#include "core/project/project.h"
#include "core/text/text_table.h"

namespace quillon::generators {

namespace {

// Header box and section banner widths.
constexpr std::size_t kBoxWidth = 85;
// Each width is a banner's full length, semicolon included: 85 for the first banner, 86 for the
// two after it and 79 for the five later ones.
constexpr std::size_t kFirstBannerWidth = 85;
constexpr std::size_t kEarlyBannerWidth = 86;
constexpr std::size_t kLateBannerWidth = 79;

// Identifier bytes of the special format: one length byte for input or output data follows,
// then two bytes of maker data.
constexpr unsigned kInputIdentifier = 0x42;
constexpr unsigned kOutputIdentifier = 0x82;

// Ceiling division: 0 or less gives 0, 130 bytes gives (130 + 63) / 64 = 3 modules of 64, 64 and 2
// bytes, and 244 gives 4.
int moduleCount(std::int64_t len) {
    if (len <= 0)
        return 0;
    return static_cast<int>((len + kGsdMaxModuleLen - 1) / kGsdMaxModuleLen);
}

// A byte count as the reader sees it: a missing element or a non-number is 0.
std::int64_t byteCount(const std::string& text) {
    // A failed parse falls back to 0, so an unreadable count looks the same as a written 0.
    common::NumberTextOptions wide;
    wide.wide = true;
    return common::parseNumberText(text, wide).value_or(0);
}

std::string hexByte(unsigned value) {
    char buf[8];
    // Only the low byte is printed: 63 gives "0x3F" and 256 gives "0x00".
    std::snprintf(buf, sizeof buf, "0x%02X", value & 0xFFu);
    return buf;
}

class GsdLines {
  public:
    void line(std::string_view text = {}) {
        m_out += text;
        m_out += "\r\n";
    }
    void empty(int n) {
        for (int i = 0; i < n; ++i)
            line();
    }
    // Three comment lines naming the section, then one empty line.
    void banner(std::string_view title, std::size_t width) {
        // For "Modulstatus" at width 79 the middle line starts with 18 characters and gets 61 '='.
        // std::min stops a too-long title from wrapping the count, so its line is simply left
        // unpadded.
        const std::string rule = ";" + std::string(width - 1, '=');
        std::string middle = ";==== ";
        middle += title;
        middle += ' ';
        middle.append(width - std::min(width, middle.size()), '=');
        line(rule);
        line(middle);
        line(rule);
        line();
    }
    // One line of the header box: ";*", the text padded with blanks, "*".
    void boxLine(std::string_view text) {
        std::string s = ";*  ";
        s += text;
        // Padding to 84 characters puts the closing '*' at column 85; text longer than 80
        // characters pushes it further out.
        s.append(kBoxWidth - 1 - std::min(kBoxWidth - 1, s.size()), ' ');
        s += '*';
        line(s);
    }
    std::string take() { return std::move(m_out); }

  private:
    std::string m_out;
};

void writeHeader(GsdLines& w) {
    w.line(";");
    // Title line: the title centred in asterisks.
    const std::string title = " PROFIBUS DP GSD file - HD31405 ";
    // The 32-character title leaves (84 - 32) / 2 = 26 asterisks on the left, and filling the line
    // to 85 puts 26 on the right.
    const std::size_t left = (kBoxWidth - 1 - title.size()) / 2;
    std::string top = ";" + std::string(left, '*') + title;
    top.append(kBoxWidth - top.size(), '*');
    w.line(top);
    w.boxLine("");
    w.boxLine("Korvane Automation Ltd");
    w.boxLine("14 Foundry Lane");
    w.boxLine("Marlow Bridge");
    w.boxLine("Eastshire - Northland");
    w.boxLine("Tel.   +00 123 456 7890");
    w.boxLine("Fax    +00 123 456 7891");
    w.boxLine("E-mail support@korvane.example");
    w.boxLine("");
    w.boxLine("Function:      EtherNet/IP Master / PROFIBUS Slave - Converter");
    w.boxLine("Order Number : HD31405");
    w.boxLine("");
    w.line(";" + std::string(kBoxWidth - 1, '*'));
    w.empty(2);
    w.line("#Profibus_DP");
    w.empty(2);
}

void writePrmTexts(GsdLines& w) {
    w.banner("Prm-Text-Def-List", kFirstBannerWidth);
    w.line("PrmText=1");
    w.line("Text(0)=\"disable\"");
    w.line("Text(1)=\"enable\"");
    w.line("EndPrmText");
    w.line();
    w.line("PrmText  = 2");
    w.line("Text(0)  = \"clock up\"");
    w.line("Text(1)  = \"clock down\"");
    w.line("EndPrmText");
    w.line();
    w.line("PrmText  = 3");
    // Maps the values 1..5 to "10".."50", the range of the counter timebase block that references
    // list 3.
    for (int n = 1; n <= 5; ++n)
        w.line("Text(" + std::to_string(n) + ")  = \"" + std::to_string(n * 10) + "\"");
    w.line("EndPrmText");
    w.empty(2);
}

void writeExtUserPrmData(GsdLines& w) {
    struct Block {
        const char* name;
        const char* lines[2];
    };
    // A null pointer marks a missing second line. Blocks are numbered from 1 in array order, so
    // reordering the array renumbers them.
    static constexpr Block kBlocks[] = {
        {"[SlotNumber]", {"Unsigned8 0 0-32", nullptr}},
        {"Diagnostic Alarm", {"Bit(0) 0 0-1", "Prm_Text_Ref=1"}},
        {"Process Alarm", {"Bit(1) 0 0-1", "Prm_Text_Ref=1"}},
        {"Counter mode", {"Unsigned8 0 0-1", "Prm_Text_Ref=2"}},
        {"Counter timebase (ms)", {"Unsigned8 1 1-5", "Prm_Text_Ref=3"}},
        {"Counter high-limit", {"Unsigned16 65535 0-65535", nullptr}},
        {"Counter low-limit", {"Unsigned16 0 0-65535", nullptr}},
    };
    w.banner("Ext-User-Prm-Data-Def-List", kEarlyBannerWidth);
    int number = 1;
    for (const Block& b : kBlocks) {
        w.line("ExtUserPrmData=" + std::to_string(number++) + " \"" + b.name + "\"");
        for (const char* l : b.lines)
            if (l)
                w.line(l);
        w.line("EndExtUserPrmData");
        w.line();
    }
    w.line();
}

void writeDpKeywords(GsdLines& w) {
    w.banner("General DP Keywords", kEarlyBannerWidth);
    w.line("GSD_Revision = 5");
    w.line("Vendor_Name = \"Korvane\"");
    w.line("Model_Name = \"HD31405\"");
    w.line("Revision = \"1.00\"");
    w.line("Ident_Number = 0xAFE9");
    w.line("Protocol_Ident = 0");
    w.line("Station_Type = 0");
    w.line("FMS_supp = 0");
    w.line("Hardware_Release = \"V1.00\"");
    w.line("Software_Release = \"V1.00\"");
    w.line("Redundancy = 0");
    w.line("Repeater_Ctrl_Sig = 2");
    w.line("24V_Pins = 0");
    w.empty(2);
}

void writeBaudRates(GsdLines& w) {
    static constexpr const char* kRates[] = {"9.6", "19.2", "45.45", "93.75", "187.5",
                                             "500", "1.5M", "3M",    "6M",    "12M"};
    // Entry i belongs to kRates[i]. The loop below takes its bound from kRates only, so the two
    // arrays must change together.
    static constexpr int kMaxTsdr[] = {15, 15, 15, 15, 15, 15, 20, 35, 50, 95};
    w.banner("Supported baudrates", kLateBannerWidth);
    for (const char* r : kRates)
        w.line(std::string(r) + "_supp = 1");
    w.line();
    for (std::size_t i = 0; i < std::size(kRates); ++i)
        w.line(std::string("MaxTsdr_") + kRates[i] + "=" + std::to_string(kMaxTsdr[i]));
    w.empty(2);
}

void writeSlaveValues(GsdLines& w, const GsdInputs& in) {
    w.banner("Slave specific values", kLateBannerWidth);
    w.line("OrderNumber=\"HD31405\"");
    w.line("Slave_Family = 9@Korvane@HD31405");
    w.line("Implementation_Type = \"VPC3+\"");
    w.line("Info_Text=\"Korvane: EtherNet/IP Master / PROFIBUS Slave - Converter\"");
    w.line("Bitmap_Device = \"DPV0_1N\"");
    w.line("Bitmap_SF=\"DPV0_1S\"");
    w.line();
    w.line("Freeze_Mode_supp=1");
    w.line("Sync_Mode_supp=1");
    w.line("Fail_Safe=1");
    w.line("Auto_Baud_supp=1");
    w.line("Set_Slave_Add_supp=0");
    w.line();
    w.line("Min_Slave_Intervall=6");
    w.line();
    w.line("Modular_Station=1");
    // The figures are the master's view, so Max_Input_Len is what the gateway sends (OutLen). For
    // example, OutLen 100 and InLen 0 give Max_Module=2 and Max_Data_Len=100.
    w.line("Max_Module=" + std::to_string(in.ModuleCount()));
    w.line("Modul_Offset=1");
    w.line("Max_Input_Len=" + std::to_string(in.OutLen));
    w.line("Max_Output_Len=" + std::to_string(in.InLen));
    w.line("Max_Data_Len=" + std::to_string(in.OutLen + in.InLen));
    w.line("Max_Diag_Data_Len=15");
    w.line();
    w.line("WD_Base_1ms_supp = 1");
    w.line("Publisher_supp = 1");
    w.line();
}

void writeUserPrmData(GsdLines& w) {
    w.banner("User-Prm-Data", kLateBannerWidth);
    w.line("Max_User_Prm_Data_Len = 12");
    w.line("Ext_User_Prm_Data_Const(0)= 0x00,0x00,0x00");
    w.line();
}

void writeModuleStatus(GsdLines& w) {
    w.banner("Modulstatus", kLateBannerWidth);
    for (int slot = 1; slot <= 2; ++slot) {
        // Slot 1 gets diagnostic area 24 - 25 and slot 2 gets 26 - 27.
        const int first = 22 + 2 * slot;
        w.line("Unit_Diag_Area = " + std::to_string(first) + " - " + std::to_string(first + 1));
        const std::string prefix = "Slot " + std::to_string(slot) + ": ";
        w.line("Value(1)= \"" + prefix + "Module error\"");
        w.line("Value(2)= \"" + prefix + "Wrong module\"");
        w.line("Value(3)= \"" + prefix + "No module\"");
        w.line("Unit_Diag_Area_End");
    }
    w.empty(2);
}

// The modules of one direction, numbered on from k: 64-byte modules, the last one the rest.
void writeModules(GsdLines& w, int& k, std::int64_t len, const char* prefix, unsigned identifier) {
    // 130 bytes from k = 1 give modules 1, 2 and 3 of 64, 64 and 2 bytes. Their length bytes are
    // 0x3F, 0x3F and 0x01, each the byte count minus one.
    for (std::int64_t rest = len; rest > 0; rest -= kGsdMaxModuleLen, ++k) {
        const auto bytes = static_cast<unsigned>(std::min(rest, kGsdMaxModuleLen));
        const std::string number = std::to_string(k);
        w.line("Module=\"" + std::string(prefix) + number + ")    \" " + hexByte(identifier) + "," +
               hexByte(bytes - 1) + "," + hexByte(0) + "," + hexByte(static_cast<unsigned>(k)));
        w.line(number);
        w.line("EndModule");
    }
}

void writeModuleList(GsdLines& w, const GsdInputs& in) {
    w.banner("Module-Definition-List", kLateBannerWidth);
    int k = 1;
    // k is shared, so DO modules continue from the last DI number: OutLen 70 and InLen 10 give DI
    // modules 1 and 2 and DO module 3.
    writeModules(w, k, in.OutLen, "DI  (PORT", kInputIdentifier);
    writeModules(w, k, in.InLen, "DO  (PORT", kOutputIdentifier);
    w.empty(3);
    w.line("SlotDefinition");
    // ModuleCount uses the same ceiling as writeModules, so there is one slot per module written.
    for (int f = 1; f <= in.ModuleCount(); ++f) {
        const std::string n = std::to_string(f);
        w.line("Slot(" + n + ") = \"Slot " + n + "\" " + n + " " + n);
    }
    w.line("EndSlotDefinition");
    w.empty(4);
}

}  // namespace

int GsdInputs::DiCount() const {
    return moduleCount(OutLen);
}

int GsdInputs::DoCount() const {
    return moduleCount(InLen);
}

// InLen is checked first, so when both are out of range only the bytes-in message comes back. An
// empty status means both passed.
common::Status checkGsdInputs(const GsdInputs& inputs, const text::TextTable& texts) {
    const auto inRange = [](std::int64_t n) { return n >= 0 && n <= kGsdMaxDataLen; };
    if (!inRange(inputs.InLen))
        return common::Error{texts[texts::ErrorProfibusNumberByteIn]};
    if (!inRange(inputs.OutLen))
        return common::Error{texts[texts::ErrorProfibusNumberByteOut]};
    return std::nullopt;
}

common::Result<GsdInputs> gatherGsdInputs(const project::Project& project,
                                          const text::TextTable& texts) {
    const common::XmlFile& parGenFile = project.file(project::StepFile::ParGen);
    // A missing file and a file with nothing stored give the same message; a read failure passes
    // on the reader's own error.
    if (!parGenFile.isRegularFile())
        return common::Error{texts[texts::ErrorPleaseSetSetCommunication]};
    auto stored = params::storedParGen(parGenFile);
    if (!stored)
        return stored.error();
    if (!stored->has_value())
        return common::Error{texts[texts::ErrorPleaseSetSetCommunication]};
    // This reader's default for a missing count is 0, not the editor's.
    const params::StoredParGen& p = **stored;
    // holds tells an absent element from a present one. An absent element, or a present one that
    // is not a number, gives 0.
    auto count = [&](std::string params::ParGen::*field) {
        return p.holds(field) ? byteCount(p.values.*field) : 0;
    };
    GsdInputs in;
    in.InLen = count(&params::ParGen::PROFINET_NB_IN);
    in.OutLen = count(&params::ParGen::PROFINET_NB_OUT);
    if (common::Status st = checkGsdInputs(in, texts))
        return *st;
    return in;
}

std::string buildGsdDocument(const GsdInputs& inputs) {
    GsdLines w;
    writeHeader(w);
    writePrmTexts(w);
    writeExtUserPrmData(w);
    writeDpKeywords(w);
    writeBaudRates(w);
    writeSlaveValues(w, inputs);
    writeUserPrmData(w);
    writeModuleStatus(w);
    writeModuleList(w, inputs);
    return w.take();
}

common::Status writeGsdFile(const GsdInputs& inputs, const std::filesystem::path& target,
                            const text::TextTable& texts) {
    // buildGsdDocument does not check its inputs, so the check runs here before the atomic write.
    if (common::Status st = checkGsdInputs(inputs, texts))
        return st;
    return common::writeFileAtomically(target, buildGsdDocument(inputs));
}

// Only ASCII letters are lower-cased, and only for the test; the result keeps the chosen case. So
// "Plant.GSD" stays as it is, while "plant.gsd.bak" gets ".gsd" appended.
std::string withGsdExtension(std::string_view chosen) {
    std::string lower(chosen);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    const std::size_t at = lower.find(".gsd");
    if (at != std::string::npos && at + 4 == lower.size())
        return std::string(chosen);
    return std::string(chosen) + ".gsd";
}

}  // namespace quillon::generators
