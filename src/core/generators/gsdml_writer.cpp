/*
 * Produces the GSDML XML description of the gateway's PROFINET side. gatherGsdmlInputs reads the
 * station name and the single-module and diagnostic flags from ParGen, and sums byte counts per
 * row from the EtherNet/IP scan list. buildGsdmlDocument writes the profile through GsdmlLines,
 * which tracks indentation depth, so each open needs a matching close in nesting order. The module
 * references, the module items and their texts are each produced by a loop over 1..N plus the
 * DiagModule() case, and their IDs must agree. Every attribute value and element text passes
 * through escapeXmlAscii, which keeps that content ASCII.
 */
#include "core/generators/gsdml_writer.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <system_error>
#include <utility>

#include "core/common/number_text.h"
#include "core/common/xml_file.h"
#include "core/eip/scan_list.h"
#include "core/params/pargen_file.h"

namespace quillon::generators {

namespace {

// Decodes one UTF-8 sequence at s[i]; returns the code point (0xFFFD for a malformed one) and
// advances i past it.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // The lead byte fixes the length and the payload bits: 110xxxxx gives two bytes, 1110xxxx
    // three and 11110xxx four. A stray continuation byte, or a lead byte from 0xF8 up, is
    // replaced, and only that one byte is consumed.
    int len = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text consumes only its lead byte, so the bytes after it
    // are decoded again on their own.
    if (i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        // On a bad continuation byte only the lead byte is consumed, so the offending byte starts
        // the next sequence.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // kMin, indexed by length, rejects overlong forms: C0 80 decodes to 0, which is below 0x80,
    // and becomes U+FFFD. Surrogates and values past 0x10FFFF are refused too. Here the whole
    // sequence is consumed, unlike in the earlier failures.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    i += static_cast<std::size_t>(len);
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0xFFFD;
    return cp;
}

// Follows the XML 1.0 character rules: below 0x20 only tab, LF and CR are allowed, and U+FFFE and
// U+FFFF are excluded. Surrogates arrive here already replaced by nextCodePoint.
bool allowedInXml(char32_t cp) {
    if (cp < 0x20)
        return cp == 0x09 || cp == 0x0A || cp == 0x0D;
    return cp != 0xFFFE && cp != 0xFFFF;
}

// One attribute: ` name="value"`.
std::string attr(std::string_view name, std::string_view value) {
    std::string s = " ";
    s += name;
    s += "=\"";
    s += escapeXmlAscii(value);
    s += '"';
    return s;
}

using Attrs = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// Writes the document line by line: tab indentation, CR LF after every line.
class GsdmlLines {
  public:
    // Indents by the current depth in tabs, so open and close must be paired for the lines after
    // them to line up.
    void line(std::string_view text) {
        m_out.append(static_cast<std::size_t>(m_depth), '\t');
        m_out += text;
        m_out += "\r\n";
    }
    // Static so that writeIoModule can build a DataItem inside an Input or Output element on a
    // single line.
    static std::string tag(std::string_view name, Attrs attrs, bool empty) {
        std::string s = "<";
        s += name;
        for (const auto& [k, v] : attrs)
            s += attr(k, v);
        s += empty ? "/>" : ">";
        return s;
    }
    void open(std::string_view name, Attrs attrs = {}) {
        line(tag(name, attrs, false));
        ++m_depth;
    }
    // Depth drops before the closing tag is written, so the tag lines up with its opening tag.
    void close(std::string_view name) {
        --m_depth;
        line("</" + std::string(name) + ">");
    }
    void leaf(std::string_view name, Attrs attrs) { line(tag(name, attrs, true)); }
    void textElement(std::string_view name, std::string_view text) {
        line("<" + std::string(name) + ">" + escapeXmlAscii(text) + "</" + std::string(name) + ">");
    }
    // The text is written unescaped; under XML rules it must not contain "--".
    void comment(std::string_view text) { line("<!--" + std::string(text) + "-->"); }
    std::string take() { return std::move(m_out); }

  private:
    std::string m_out;
    int m_depth = 0;
};

constexpr std::string_view kVendor = "Korvane";
constexpr std::string_view kOrderNumberModule = "12345-0040-M";
constexpr std::string_view kGsdmlNamespace = "http://www.profibus.com/GSDML/2003/11/DeviceProfile";

void writeDeviceAccessPoint(GsdmlLines& w, const GsdmlInputs& in) {
    // The station name serves as both ImplementationType and DNS_CompatibleName, escaped like
    // every other attribute value.
    const std::string& name = in.StationName;
    w.open("DeviceAccessPointList");
    w.open("DeviceAccessPointItem", {{"PNIO_Version", "V2.3"},
                                     {"RequiredSchemaVersion", "V2.25"},
                                     {"ID", "IDD_1"},
                                     {"PhysicalSlots", "0..127"},
                                     {"ModuleIdentNumber", "0x00000001"},
                                     {"MinDeviceInterval", "64"},
                                     {"ImplementationType", name},
                                     {"DNS_CompatibleName", name},
                                     {"FixedInSlots", "0"},
                                     {"ObjectUUID_LocalIndex", "1"},
                                     {"MultipleWriteSupported", "true"},
                                     {"MaxSupportedRecordSize", "8192"},
                                     {"ParameterizationSpeedupSupported", "true"},
                                     {"PowerOnToCommReady", "350"},
                                     {"DeviceAccessSupported", "true"},
                                     {"CheckDeviceID_Allowed", "false"},
                                     {"NameOfStationNotTransferable", "true"}});
    w.open("ModuleInfo");
    w.leaf("Name", {{"TextId", "IDT_NAME_DAP1"}});
    w.leaf("InfoText", {{"TextId", "IDT_INFO_DAP1"}});
    w.leaf("VendorName", {{"Value", kVendor}});
    w.leaf("OrderNumber", {{"Value", "HD31413-A1"}});
    w.close("ModuleInfo");

    w.open("SubslotList");
    w.leaf("SubslotItem", {{"SubslotNumber", "1"}, {"TextId", "IDT_SUBSLOT_1"}});
    w.leaf("SubslotItem", {{"SubslotNumber", "32768"}, {"TextId", "IDT_SUBSLOT_Interface"}});
    w.leaf("SubslotItem", {{"SubslotNumber", "32769"}, {"TextId", "IDT_SUBSLOT_Port1"}});
    w.leaf("SubslotItem", {{"SubslotNumber", "32770"}, {"TextId", "IDT_SUBSLOT_Port2"}});
    w.close("SubslotList");

    w.leaf("IOConfigData",
           {{"MaxInputLength", "1440"}, {"MaxOutputLength", "1440"}, {"MaxDataLength", "2880"}});

    w.open("UseableModules");
    // Writes one reference per module, with IDM_j fixed in slot j, matching the IDs that
    // writeIoModule gives. The diagnostic module is fixed in slot 127, the top of PhysicalSlots.
    for (int j = 1; j <= in.N; ++j) {
        const std::string target = "IDM_" + std::to_string(j);
        const std::string slot = std::to_string(j);
        w.leaf("ModuleItemRef", {{"ModuleItemTarget", target}, {"FixedInSlots", slot}});
    }
    if (in.DiagModule())
        w.leaf("ModuleItemRef", {{"ModuleItemTarget", "IDM_D"}, {"FixedInSlots", "127"}});
    w.close("UseableModules");

    w.open("VirtualSubmoduleList");
    w.open("VirtualSubmoduleItem", {{"ID", "IDS_V1"}, {"SubmoduleIdentNumber", "0x00000000"}});
    w.leaf("IOData", {{"IOPS_Length", "1"}, {"IOCS_Length", "1"}});
    w.open("ModuleInfo");
    w.leaf("Name", {{"TextId", "IDT_NAME_VS1"}});
    w.leaf("InfoText", {{"TextId", "IDT_INFO_VS1"}});
    w.close("ModuleInfo");
    w.close("VirtualSubmoduleItem");
    w.close("VirtualSubmoduleList");

    w.open("SystemDefinedSubmoduleList");
    w.open("InterfaceSubmoduleItem", {{"ID", "IDS_I"},
                                      {"SubmoduleIdentNumber", "0x00000001"},
                                      {"SubslotNumber", "32768"},
                                      {"TextId", "IDT_NAME_IS"},
                                      {"SupportedRT_Classes", "RT_CLASS_1"},
                                      {"SupportedProtocols", "SNMP;LLDP"},
                                      {"SupportedMibs", "MIB2"}});
    w.open("ApplicationRelations");
    w.leaf("TimingProperties",
           {{"SendClock", "32"}, {"ReductionRatio", "1 2 4 8 16 32 64 128 256 512"}});
    w.close("ApplicationRelations");
    w.close("InterfaceSubmoduleItem");
    w.leaf("PortSubmoduleItem", {{"ID", "IDS_P1"},
                                 {"SubmoduleIdentNumber", "0x00000002"},
                                 {"SubslotNumber", "32769"},
                                 {"TextId", "IDT_NAME_PS1"},
                                 {"MaxPortRxDelay", "350"},
                                 {"MaxPortTxDelay", "160"}});
    w.leaf("PortSubmoduleItem", {{"ID", "IDS_P2"},
                                 {"SubmoduleIdentNumber", "0x00000002"},
                                 {"SubslotNumber", "32770"},
                                 {"TextId", "IDT_NAME_PS2"},
                                 {"MaxPortRxDelay", "350"},
                                 {"MaxPortTxDelay", "160"}});
    w.close("SystemDefinedSubmoduleList");

    w.comment(
        " This element tells the engineering tool that the DAP supports fieldbus integration "
        "(slot clusters). ");
    // The slot-cluster element is written only as comment text, so it forms no part of the
    // document's structure.
    w.comment(" FieldbusIntegrationSlots MaxSupported=\"127\" Range=\"100..9999\"/");
    w.close("DeviceAccessPointItem");
    w.close("DeviceAccessPointList");
}

// Every I/O module shares ModuleIdentNumber 0x00000002 and is told apart by a SubmoduleIdentNumber
// equal to j, so j = 3 gives 0x00000003. Its channel and menu IDs derive from the name ID: j = 2
// gives IDT_NAME_M2_IDT_REF_channel and IDT_NAME_M2_Base_Parameters, which writeTexts must also
// produce.
void writeIoModule(GsdmlLines& w, int j, std::int64_t inLen, std::int64_t outLen) {
    const std::string id = "IDM_" + std::to_string(j);
    const std::string nameId = "IDT_NAME_M" + std::to_string(j);
    const std::string infoId = "IDT_INFO_M" + std::to_string(j);
    const std::string channel = nameId + "_IDT_REF_channel";
    const std::string base = nameId + "_Base_Parameters";

    w.open("ModuleItem", {{"ID", id}, {"ModuleIdentNumber", "0x00000002"}});
    w.open("ModuleInfo");
    w.leaf("Name", {{"TextId", nameId}});
    w.leaf("InfoText", {{"TextId", infoId}});
    w.leaf("OrderNumber", {{"Value", kOrderNumberModule}});
    w.close("ModuleInfo");
    w.open("VirtualSubmoduleList");
    w.open("VirtualSubmoduleItem",
           {{"ID", id}, {"SubmoduleIdentNumber", gsdmlHex(static_cast<std::uint32_t>(j))}});
    w.open("IOData", {{"IOPS_Length", "1"}, {"IOCS_Length", "1"}});
    // A direction with no bytes gets no element, so a module with both counts at 0 keeps an empty
    // IOData.
    if (inLen > 0) {
        const std::string len = std::to_string(inLen);
        w.line("<Input>" +
               GsdmlLines::tag(
                   "DataItem",
                   {{"DataType", "OctetString"}, {"Length", len}, {"TextId", "IDT_Input_1"}},
                   true) +
               "</Input>");
    }
    if (outLen > 0) {
        const std::string len = std::to_string(outLen);
        w.line("<Output>" +
               GsdmlLines::tag(
                   "DataItem",
                   {{"DataType", "OctetString"}, {"Length", len}, {"TextId", "IDT_Output_1"}},
                   true) +
               "</Output>");
    }
    w.close("IOData");
    w.open("RecordDataList");
    w.open("ParameterRecordDataItem", {{"Index", "128"}, {"Length", "2"}});
    w.leaf("Name", {{"TextId", channel}});
    w.leaf("Const", {{"ByteOffset", "0"}, {"Data", "0x00,0x00"}});
    // ValueItemTarget names the ValueItem written in buildGsdmlDocument. Its three assignments
    // carry the contents 0, 1 and 2 allowed here.
    w.leaf("Ref", {{"TextId", "IDT_REF_reaction_to_cpu_stop"},
                   {"Visible", "true"},
                   {"DataType", "BitArea"},
                   {"ByteOffset", "0"},
                   {"BitOffset", "0"},
                   {"BitLength", "2"},
                   {"DefaultValue", "2"},
                   {"AllowedValues", "0..2"},
                   {"ValueItemTarget", "IDV_reaction_to_cpu_stop"},
                   {"ID", "IDT_REF_reaction_to_cpu_stop"}});
    w.open("MenuList");
    w.open("MenuItem", {{"ID", channel}});
    w.leaf("Name", {{"TextId", channel}});
    w.leaf("MenuRef", {{"MenuTarget", base}});
    w.close("MenuItem");
    w.open("MenuItem", {{"ID", base}});
    w.leaf("Name", {{"TextId", base}});
    w.leaf("ParameterRef", {{"ParameterTarget", "IDT_REF_reaction_to_cpu_stop"}});
    w.close("MenuItem");
    w.close("MenuList");
    w.close("ParameterRecordDataItem");
    w.close("RecordDataList");
    w.open("ModuleInfo");
    w.leaf("Name", {{"TextId", nameId}});
    w.leaf("InfoText", {{"TextId", infoId}});
    w.close("ModuleInfo");
    w.close("VirtualSubmoduleItem");
    w.close("VirtualSubmoduleList");
    w.close("ModuleItem");
}

// The identity numbers follow the I/O modules: with n = 4 the module is 0x00000005 and its
// submodule 0x00000004. Its single input item is always 2 bytes long.
void writeDiagnosticModule(GsdmlLines& w, int n) {
    w.open("ModuleItem",
           {{"ID", "IDM_D"}, {"ModuleIdentNumber", gsdmlHex(static_cast<std::uint32_t>(n + 1))}});
    w.open("ModuleInfo");
    w.leaf("Name", {{"TextId", "IDT_NAME_MD"}});
    w.leaf("InfoText", {{"TextId", "IDT_INFO_MD"}});
    w.leaf("OrderNumber", {{"Value", kOrderNumberModule}});
    w.close("ModuleInfo");
    w.open("VirtualSubmoduleList");
    w.open("VirtualSubmoduleItem",
           {{"ID", "IDM_D"}, {"SubmoduleIdentNumber", gsdmlHex(static_cast<std::uint32_t>(n))}});
    w.open("IOData", {{"IOPS_Length", "1"}, {"IOCS_Length", "1"}});
    w.line("<Input>" +
           GsdmlLines::tag(
               "DataItem",
               {{"DataType", "OctetString"}, {"Length", "2"}, {"TextId", "IDT_Input_1"}}, true) +
           "</Input>");
    w.close("IOData");
    w.open("ModuleInfo");
    w.leaf("Name", {{"TextId", "IDT_NAME_MD"}});
    w.leaf("InfoText", {{"TextId", "IDT_INFO_MD"}});
    w.close("ModuleInfo");
    w.close("VirtualSubmoduleItem");
    w.close("VirtualSubmoduleList");
    w.close("ModuleItem");
}

void writeTexts(GsdmlLines& w, const GsdmlInputs& in) {
    auto text = [&](std::string_view id, std::string_view value) {
        w.leaf("Text", {{"TextId", id}, {"Value", value}});
    };
    w.open("ExternalTextList");
    w.open("PrimaryLanguage");
    text("IDT_INFO_Device", "Korvane Gateways");
    text("IDT_NAME_DAP1", "EthernetIPMaster");
    text("IDT_INFO_DAP1", "EthernetIP Adapter");
    text("IDT_SUBSLOT_1", "Subslot 1");
    text("IDT_SUBSLOT_Interface", "Interface");
    text("IDT_SUBSLOT_Port1", "Port 1");
    text("IDT_SUBSLOT_Port2", "Port 2");
    text("IDT_RECORD_NAME_Head", "Parameters of head module");
    text("IDT_REF_Power", "Percent power");
    text("IDT_NAME_VS1", "Submodule V1");
    text("IDT_INFO_VS1", "Description of submodule V1");
    text("IDT_NAME_IS", "I");
    text("IDT_NAME_PS1", "P1");
    text("IDT_NAME_PS2", "P2");
    for (int k = 1; k <= in.N; ++k) {
        const std::string ks = std::to_string(k);
        text("IDT_NAME_M" + ks, "Module");
        text("IDT_INFO_M" + ks, "device EthernetIPSlave" + ks);
        text("IDT_NAME_M" + ks + "_IDT_REF_channel", "Canale x");
        text("IDT_NAME_M" + ks + "_Base_Parameters", "Base Parameters");
    }
    if (in.DiagModule()) {
        text("IDT_NAME_MD", "Module_Diagnostic");
        text("IDT_INFO_MD", "Diagnostic");
    }
    text("IDT_NAME_FAP", "FAP for EthernetIPMaster");
    text("IDT_INFO_FAP", "Description of FAP for EthernetIPMaster");
    text("IDT_RECORD_NAME_SlotCluster", "Parameters of the FAP");
    text("IDT_REF_SlotClusterBegin", "Beginning of slot cluster");
    text("IDT_NAME_M_PB1", "EthernetIPMaster ");
    text("IDT_INFO_M_PB1", "Description of EthernetIPMaster");
    text("IDT_NAME_S_PB1", "Module of a EthernetIPMaster");
    text("IDT_INFO_S_PB1", "Description of module of a EthernetIPMaster");
    text("IDT_PB_Input", "Digital input EthernetIPMaster");
    text("IDT_PB_InputBit0", "Digital input bit EthernetIPMaster");
    text("IDT_NAME_S1", "Submodule 1");
    text("IDT_INFO_S1", "Description of submodule 1");
    text("IDT_Input_1", "Input byte");
    text("IDT_Output_1", "Output word");
    text("IDT_CATEGORY_DI", "Digital Input");
    text("IDT_INFO_DI", "Description of digital input");
    text("IDT_CATEGORY_DO", "Digital output");
    text("IDT_INFO_DO", "Description of digital output");
    text("IDT_REF_reaction_to_cpu_stop", "Reaction to CPU STOP");
    // The assignment texts carry their attributes the other way round.
    auto valueFirst = [&](std::string_view id, std::string_view value) {
        w.leaf("Text", {{"Value", value}, {"TextId", id}});
    };
    valueFirst("IDT_ASSIGN_do_set_substitude_values", "Output substitute value");
    valueFirst("IDT_ASSIGN_do_values_will_hold", "Keep last value");
    valueFirst("IDT_ASSIGN_do_continue_counting", "Continue operation");
    w.close("PrimaryLanguage");
    w.close("ExternalTextList");
}

// A byte count of the scan list: a missing or unreadable attribute, and a negative value,
// count as no data.
// A byte count of a stored row: missing, not a number or negative counts as 0.
std::int64_t byteCount(const common::StoredRow& row, int column) {
    const auto& a = row[column];
    if (!a)
        return 0;
    const auto v = common::parseNumberText(*a);
    return v && *v > 0 ? *v : 0;
}

}  // namespace

// Eight uppercase hex digits: 127 gives "0x0000007F".
std::string gsdmlHex(std::uint32_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(value));
    return buf;
}

// The output is pure ASCII. The five markup characters become named entities and printable ASCII
// passes through. Everything else, tab, LF and CR included, becomes a decimal reference: "é" (C3
// A9) gives "&#233;", and a control byte 0x01, not allowed in XML, gives "&#65533;".
std::string escapeXmlAscii(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = nextCodePoint(utf8, i);
        if (!allowedInXml(cp))
            cp = 0xFFFD;
        switch (cp) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                if (cp >= 0x20 && cp < 0x7F)
                    out += static_cast<char>(cp);
                else
                    out += "&#" + std::to_string(static_cast<std::uint32_t>(cp)) + ";";
        }
    }
    return out;
}

common::Result<GsdmlInputs> gatherGsdmlInputs(const project::Project& project) {
    GsdmlInputs in;
    // Cleared so that, with no stored name, the blank check below supplies "SERIAL" whatever the
    // struct's default is.
    in.StationName.clear();

    auto parGen = params::storedParGen(project.file(project::StepFile::ParGen));
    if (!parGen)
        return parGen.error();
    // A successful read with nothing stored leaves the name blank and the two flags at their
    // defaults; only a read failure is an error.
    if (const auto& stored = *parGen) {
        // Without the element the name is blank (and becomes "SERIAL" below), not the
        // editor's default.
        if (stored->holds(&params::ParGen::PROFINET_NAME_STA))
            in.StationName = stored->values.PROFINET_NAME_STA;
        in.SingleModule = stored->values.PROFINET_Create_Single_Module;
        in.Diagnostic = stored->values.PROFINET_ENABLE_DIAGNOSTIC;
    }

    auto rows = eip::storedScanList(project.file(project::StepFile::EtherNetIP_Master_Rules));
    if (!rows)
        return rows.error();
    if (const auto& stored = *rows) {
        // Rows past kGsdmlMaxModules are ignored. In single-module mode every row adds into index
        // 0; otherwise row i fills index i. Three rows with 4, 8 and 2 input bytes give In[0] = 14
        // and N = 1, or In = 4, 8, 2 and N = 3.
        int i = 0;
        for (const common::StoredRow& row : *stored) {
            if (i == kGsdmlMaxModules)
                break;
            const auto idx = static_cast<std::size_t>(in.SingleModule ? 0 : i);
            in.In[idx] += byteCount(row, eip::kColNumInput);
            in.Out[idx] += byteCount(row, eip::kColNumOutput);
            ++i;
        }
        // With zero rows read, N is 0 in either mode.
        in.N = in.SingleModule ? std::min(i, 1) : i;
    }

    // The two extra bytes are added to the first module's output after the rows are summed.
    if (in.SingleModule && in.Diagnostic)
        in.Out[0] += 2;
    // A name that is empty or only blanks becomes "SERIAL".
    if (common::trimmed(in.StationName).empty())
        in.StationName = "SERIAL";
    return in;
}

std::string buildGsdmlDocument(const GsdmlInputs& in) {
    GsdmlLines w;
    // After escaping, the text content is ASCII, so it reads the same under the declared
    // iso-8859-1.
    w.line("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>");
    w.comment(" A fieldbus integration example. ");
    const std::string schemaLocation =
        std::string(kGsdmlNamespace) + " ..\\xsd\\GSDML-DeviceProfile-v2.31.xsd";
    w.open("ISO15745Profile", {{"xmlns", kGsdmlNamespace},
                               {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
                               {"xsi:schemaLocation", schemaLocation}});

    w.open("ProfileHeader");
    w.textElement("ProfileIdentification", "PROFINET Device Profile");
    w.textElement("ProfileRevision", "1.00");
    w.textElement("ProfileName", "Device Profile for PROFINET Devices");
    w.textElement("ProfileSource", "PROFIBUS Nutzerorganisation e. V. (PNO)");
    w.textElement("ProfileClassID", "Device");
    w.open("ISO15745Reference");
    w.textElement("ISO15745Part", "4");
    w.textElement("ISO15745Edition", "1");
    w.textElement("ProfileTechnology", "GSDML");
    w.close("ISO15745Reference");
    w.close("ProfileHeader");

    w.open("ProfileBody");
    w.open("DeviceIdentity", {{"VendorID", "0x1111"}, {"DeviceID", "0x01E4"}});
    w.leaf("InfoText", {{"TextId", "IDT_INFO_Device"}});
    w.leaf("VendorName", {{"Value", kVendor}});
    w.close("DeviceIdentity");
    w.open("DeviceFunction");
    w.leaf("Family", {{"MainFamily", "Gateway"}, {"ProductFamily", "HD31413"}});
    w.close("DeviceFunction");

    w.open("ApplicationProcess");
    writeDeviceAccessPoint(w, in);

    w.open("ModuleList");
    w.comment(" The \"normal\" module carrying the FAP. ");
    // Module j takes the counts at index j - 1.
    for (int j = 1; j <= in.N; ++j)
        writeIoModule(w, j, in.In[static_cast<std::size_t>(j - 1)],
                      in.Out[static_cast<std::size_t>(j - 1)]);
    if (in.DiagModule())
        writeDiagnosticModule(w, in.N);
    w.close("ModuleList");

    // IDV_reaction_to_cpu_stop is the target of every I/O module's Ref, and the Content values
    // 0..2 match that Ref's AllowedValues.
    w.open("ValueList");
    w.open("ValueItem", {{"ID", "IDV_reaction_to_cpu_stop"}});
    w.open("Assignments");
    w.leaf("Assign", {{"TextId", "IDT_ASSIGN_do_set_substitude_values"}, {"Content", "0"}});
    w.leaf("Assign", {{"TextId", "IDT_ASSIGN_do_values_will_hold"}, {"Content", "1"}});
    w.leaf("Assign", {{"TextId", "IDT_ASSIGN_do_continue_counting"}, {"Content", "2"}});
    w.close("Assignments");
    w.close("ValueItem");
    w.close("ValueList");

    w.open("CategoryList");
    w.open("CategoryItem", {{"ID", "IDC_DI"}, {"TextId", "IDT_CATEGORY_DI"}});
    w.leaf("InfoText", {{"TextId", "IDT_INFO_DI"}});
    w.close("CategoryItem");
    w.open("CategoryItem", {{"ID", "IDC_DO"}, {"TextId", "IDT_CATEGORY_DO"}});
    w.leaf("InfoText", {{"TextId", "IDT_INFO_DO"}});
    w.close("CategoryItem");
    w.close("CategoryList");

    writeTexts(w, in);
    w.close("ApplicationProcess");
    w.close("ProfileBody");
    w.close("ISO15745Profile");
    return w.take();
}

common::Status writeGsdmlFile(const project::Project& project, const std::filesystem::path& target,
                              const text::TextTable& texts) {
    // A read failure is returned before any document is built, so the target is left untouched.
    auto inputs = gatherGsdmlInputs(project);
    if (!inputs)
        return inputs.error();
    return common::writeFileAtomically(target, buildGsdmlDocument(*inputs), texts);
}

}  // namespace quillon::generators
