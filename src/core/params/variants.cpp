#include "core/params/variants.h"

#include <algorithm>

namespace quillon::params {

namespace {

constexpr std::array<PanelInfo, kPanelCount> kPanels = {{
    {PanelId::PROFINET, "CP_PROFINET", "PROFINET", "PROFINET", 425},
    {PanelId::EtherNetIP_Master, "CP_EtherNetIP_Master", "EtherNetIP_Master", "EtherNet/IP Master",
     406},
    {PanelId::SNMP_Agent, "CP_SNMP_Agent", "SNMP_Agent", "SNMP Agent", 477},
    {PanelId::PROFIBUS, "CP_PROFIBUS", "PROFIBUS", "PROFIBUS", 528},
    {PanelId::CAN, "CP_CAN", "CAN", "CAN", 540},
    {PanelId::DeviceNet_Slave, "CP_DeviceNet_Slave", "DeviceNet_Slave", "DeviceNet Slave", 543},
    {PanelId::Modbus_TCP_Slave, "CP_Modbus_TCP_Slave", "ModbusTCPSlave", "Modbus TCP Slave", 555},
    {PanelId::Serial, "CP_Serial", "Serial", "Serial", 587},
    {PanelId::Modbus_Slave, "CP_Modbus_Slave", "ModbusSlave", "Modbus Slave", 597},
    {PanelId::BACnet_Slave, "CP_BACnet_Slave", "BACnet_Slave", "BACnet Slave", 610},
    {PanelId::KNX, "CP_KNX", "KNX", "KNX", 673},
    {PanelId::MQTT, "CP_MQTT", "MQTT", "4. MQTT ", 679},
    {PanelId::Ethernet, "CP_Ethernet", "Ethernet", "5. Ethernet", 708},
    {PanelId::CANopen, "CP_CANopen", "CANopen", "CANopen", 753},
}};

constexpr std::array<VariantInfo, 13> kVariants = {{
    {31402, PanelId::SNMP_Agent, 477},
    {31405, PanelId::PROFIBUS, 528},
    {31407, PanelId::CAN, 540},
    {31409, PanelId::CANopen, 753},
    {31411, PanelId::DeviceNet_Slave, 543},
    {31413, PanelId::PROFINET, 425},
    {31417, PanelId::Serial, 587},
    {31419, PanelId::Ethernet, 708},
    {31421, PanelId::Modbus_Slave, 597},
    {31423, PanelId::BACnet_Slave, 610},
    {31425, PanelId::KNX, 673},
    {31427, PanelId::MQTT, 679},
    {31431, PanelId::Modbus_TCP_Slave, 555},
}};

const std::vector<PanelRow> kProfinetRows = {
    {"IP", RowKind::Octets, 426, 427},
    {"SM", RowKind::Octets, 431, 432},
    {"GAT", RowKind::GatewayOctets, 436, 437},
    {"TunnelPort", RowKind::Text, 442, 443, 0, false, true, "34964"},
    {"NameStation", RowKind::Text, 444, 445, 31, true, false, "devicename1"},
    {"NameStation_Hint", RowKind::Hint},
    {"NByte_In", RowKind::Text, 446, 447, 0, false, false, "1438"},
    {"NByte_Out", RowKind::Text, 448, 449, 0, false, false, "1438"},
    {"Create_Single_Module", RowKind::Check, 768, 769},
    {"En_Diagnostic", RowKind::Check, 770, 771},
    {"Diagnostic_Address", RowKind::Carried, -1, 772, 0, false, false, "0"},
};

const std::vector<PanelRow> kEtherNetIPMasterRows = {
    {"IP", RowKind::Octets, 407, 408},
    {"SM", RowKind::Octets, 412, 413},
    {"GAT", RowKind::GatewayOctets, 417, 418},
    {"Port", RowKind::Text, 423, 424, 0, false, true, "44818"},
};

const std::vector<PanelRow> kNoRows;

bool hasField(RowKind kind) {
    return kind != RowKind::Check;
}

int controlHeight(RowKind kind) {
    switch (kind) {
        case RowKind::Check:
            return kCheckHeight;
        case RowKind::Hint:
            return kHintHeight;
        default:
            return kEditorHeight;
    }
}

// Rows shown by default: everything but carried values and hints.
std::vector<bool> defaultVisibility(const std::vector<PanelRow>& rows) {
    std::vector<bool> visible;
    for (const PanelRow& r : rows)
        visible.push_back(r.kind != RowKind::Carried && r.kind != RowKind::Hint);
    return visible;
}

void setVisible(const std::vector<PanelRow>& rows, std::vector<bool>& visible,
                std::string_view name, bool on) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name)
            visible[i] = on;
}

// Stacks the visible rows at the row pitch from the top; a hidden row keeps its design slot.
// A hint sits just under the field of the row above it. The last visible row sets the height.
PanelArrangement stackRows(const std::vector<PanelRow>& rows, const std::vector<bool>& visible) {
    PanelArrangement a;
    int slot = 0;
    int bottom = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PanelRow& r = rows[i];
        const int y = kFirstLabelY + kRowPitch * (visible[i] ? slot : static_cast<int>(i));
        RowPlace p{r.name, visible[i], y, hasField(r.kind) ? y - kEditorAboveLabel : y};
        if (r.kind == RowKind::Hint)
            p.labelY = p.editorY = y - 9;
        if (visible[i]) {
            ++slot;
            bottom = p.editorY + controlHeight(r.kind);
        }
        a.rows.push_back(p);
    }
    a.contentHeight = bottom + kPanelBottomMargin;
    return a;
}

RowPlace* findPlace(PanelArrangement& a, std::string_view name) {
    for (RowPlace& p : a.rows)
        if (p.name == name)
            return &p;
    return nullptr;
}

// The byte counts are hidden, so the two check boxes move up into their places; the carried
// diagnostic address sits just above the diagnostic box and sets the panel's height.
PanelArrangement RePosition_Object_PROFINET(const LayoutChoices& choices) {
    const auto& rows = kProfinetRows;
    auto visible = defaultVisibility(rows);
    setVisible(rows, visible, "NByte_In", false);
    setVisible(rows, visible, "NByte_Out", false);
    setVisible(rows, visible, "NameStation_Hint", choices.profinetNameHint);
    PanelArrangement a = stackRows(rows, visible);
    const RowPlace* diag = findPlace(a, "En_Diagnostic");
    RowPlace* address = findPlace(a, "Diagnostic_Address");
    address->labelY = address->editorY = diag->labelY - 2;
    a.contentHeight = address->editorY + kEditorHeight + kPanelBottomMargin;
    return a;
}

}  // namespace

const std::array<PanelInfo, kPanelCount>& panelInfos() {
    return kPanels;
}

const PanelInfo& panelInfo(PanelId id) {
    return kPanels[static_cast<std::size_t>(id)];
}

const std::array<VariantInfo, 13>& variantInfos() {
    return kVariants;
}

const VariantInfo* findVariant(int code) {
    for (const VariantInfo& v : kVariants)
        if (v.code == code)
            return &v;
    return nullptr;
}

std::vector<PanelPlacement> Order_TAB_Panels(int variant, const TextTable& texts) {
    const VariantInfo* v = findVariant(variant);
    if (!v)
        return {};
    return {{v->firstPanel, "1. " + texts.get(v->captionText)},
            {PanelId::EtherNetIP_Master, "2. " + texts.get(406)}};
}

const std::vector<PanelRow>& panelRows(PanelId id) {
    switch (id) {
        case PanelId::PROFINET:
            return kProfinetRows;
        case PanelId::EtherNetIP_Master:
            return kEtherNetIPMasterRows;
        default:
            return kNoRows;
    }
}

const RowPlace* PanelArrangement::find(std::string_view name) const {
    auto it =
        std::find_if(rows.begin(), rows.end(), [&](const RowPlace& p) { return p.name == name; });
    return it == rows.end() ? nullptr : &*it;
}

PanelArrangement arrangePanel(PanelId id, const LayoutChoices& choices) {
    if (id == PanelId::PROFINET)
        return RePosition_Object_PROFINET(choices);
    const auto& rows = panelRows(id);
    return stackRows(rows, defaultVisibility(rows));
}

std::vector<RowId> knownRowIds() {
    using namespace row_ids;
    std::vector<RowId> ids;
    for (PanelId side : {PanelId::EtherNetIP_Master, PanelId::PROFINET})
        for (const RowId& r : {IP(side), SM(side), GAT(side)})
            ids.push_back(r);
    for (const RowId& r :
         {EtherNetIP_Master_Port, PROFINET_TunnelPort, PROFINET_NameStation,
          PROFINET_NameStation_Hint, PROFINET_NByte_In, PROFINET_NByte_Out,
          PROFINET_Create_Single_Module, PROFINET_En_Diagnostic, PROFINET_Diagnostic_Address,
          SNMP_Version3, SNMP_SecurityLevel, MQTT_WillFlag, BACnet_Type})
        ids.push_back(r);
    return ids;
}

}  // namespace quillon::params
