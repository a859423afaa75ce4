#include "core/params/variants.h"

#include <algorithm>
#include <initializer_list>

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

const std::array<VariantInfo, 13> kVariants = {{
    {31402, PanelId::SNMP_Agent, 477, {MainStep::SNMP_Trap}, MainStep::SNMP_MIB},
    {31405, PanelId::PROFIBUS, 528, {}, MainStep::PROFIBUS_GSD},
    {31407, PanelId::CAN, 540, {MainStep::CAN_Rec_Frame, MainStep::CAN_Send_Frame}, {}},
    {31409,
     PanelId::CANopen,
     753,
     {MainStep::PDO_CANopen, MainStep::SDO_Server_CANopen, MainStep::SDO_Client_CANopen},
     MainStep::CANopen_EDS},
    {31411, PanelId::DeviceNet_Slave, 543, {}, {}},
    {31413, PanelId::PROFINET, 425, {}, MainStep::PROFINET_XML},
    {31417, PanelId::Serial, 587, {}, {}},
    {31419, PanelId::Ethernet, 708, {}, {}},
    {31421, PanelId::Modbus_Slave, 597, {}, {}},
    {31423, PanelId::BACnet_Slave, 610, {MainStep::BACnet_SetAccess}, MainStep::BACnet_EDE_File},
    {31425, PanelId::KNX, 673, {MainStep::KNX_Access}, {}},
    {31427, PanelId::MQTT, 679, {MainStep::MQTT_Set_Topic}, {}},
    {31431, PanelId::Modbus_TCP_Slave, 555, {}, {}},
}};

// Row builders: name, caption text, hint text, then what the kind needs.
PanelRow octets(std::string_view name, int caption, int hint, std::string_view element, int error) {
    PanelRow r{name, RowKind::Octets, caption, hint};
    r.element = element;
    r.check = RowCheck::Octets;
    r.errorText = error;
    return r;
}

PanelRow gateway(std::string_view name, int caption, int hint, std::string_view element,
                 std::string_view box, int error) {
    PanelRow r = octets(name, caption, hint, element, error);
    r.kind = RowKind::GatewayOctets;
    r.boxElement = box;
    return r;
}

PanelRow text(std::string_view name, int caption, int hint, std::string_view element,
              std::string_view design = {}, int maxTyped = 0, bool lowerCase = false) {
    PanelRow r{name, RowKind::Text, caption, hint, maxTyped, lowerCase};
    r.element = element;
    r.designText = design;
    return r;
}

PanelRow ranged(PanelRow r, int error, int min, int max) {
    r.check = RowCheck::Range;
    r.errorText = error;
    r.minValue = min;
    r.maxValue = max;
    return r;
}

PanelRow combo(std::string_view name, int caption, int hint, std::string_view element,
               std::vector<std::string_view> items, int designItem = 0) {
    PanelRow r{name, RowKind::Combo, caption, hint};
    r.element = element;
    r.items = std::move(items);
    r.designItem = designItem;
    return r;
}

PanelRow box(std::string_view name, int caption, int hint, std::string_view element) {
    PanelRow r{name, RowKind::Check, caption, hint};
    r.element = element;
    return r;
}

PanelRow rearranging(PanelRow r) {
    r.rearranges = true;
    return r;
}

PanelRow disabled(PanelRow r) {
    r.disabled = true;
    return r;
}

PanelRow selection(PanelRow r, int error) {
    r.check = RowCheck::Selection;
    r.errorText = error;
    return r;
}

const std::vector<std::string_view> kSerialItems = {"RS232", "RS485"};
const std::vector<std::string_view> kSerialBauds = {"1200",  "2400",  "4800",  "9600",
                                                    "19200", "38400", "57600", "115200"};
const std::vector<std::string_view> kParities = {"NONE", "ODD", "EVEN"};
const std::vector<std::string_view> kStopBits = {"1 Stop Bits", "2 Stop Bits"};

const std::vector<PanelRow> kProfinetRows = {
    octets("IP", 426, 427, "PROFINET_IP", 462),
    octets("SM", 431, 432, "PROFINET_SM", 466),
    gateway("GAT", 436, 437, "PROFINET_GAT", "PROFINET_EN_GAT", 470),
    disabled(text("TunnelPort", 442, 443, "PROFINET_PORT", "34964")),
    text("NameStation", 444, 445, "PROFINET_NAME_STA", "devicename1", 31, true),
    {"NameStation_Hint", RowKind::Hint},
    text("NByte_In", 446, 447, "PROFINET_NB_IN", "1438"),
    text("NByte_Out", 448, 449, "PROFINET_NB_OUT", "1438"),
    box("Create_Single_Module", 768, 769, "PROFINET_Create_Single_Module"),
    box("En_Diagnostic", 770, 771, "PROFINET_ENABLE_DIAGNOSTIC"),
    [] {
        PanelRow r = text("Diagnostic_Address", -1, 772, "PROFINET_DIAGNOSTIC_ADDRESS", "0");
        r.kind = RowKind::Carried;
        return r;
    }(),
};

const std::vector<PanelRow> kEtherNetIPMasterRows = {
    octets("IP", 407, 408, "EtherNetIP_Master_IP", 450),
    octets("SM", 412, 413, "EtherNetIP_Master_SM", 454),
    gateway("GAT", 417, 418, "EtherNetIP_Master_GAT", "EtherNetIP_Master_EN_GAT", 458),
    disabled(text("Port", 423, 424, "EtherNetIP_Master_Port", "44818")),
};

const std::vector<PanelRow> kSnmpAgentRows = {
    octets("IP", 478, 479, "SNMP_Agent_IP", 516),
    octets("SM", 483, 484, "SNMP_Agent_SM", 520),
    gateway("GAT", 488, 489, "SNMP_Agent_GAT", "SNMP_Agent_EN_GAT", 524),
    text("NameStation", 494, 495, "SNMP_Agent_NAME_STA", "devicename1", 15, true),
    text("Contact", 496, 497, "SNMP_Agent_Contact", {}, 16),
    text("Location", 498, 499, "SNMP_Agent_Location", {}, 16),
    [] {
        PanelRow r{"Version", RowKind::Boxes, 500, 501};
        r.items = {"1", "2", "3"};
        r.element = "SNMP_Agent_Version";
        r.rearranges = true;
        return r;
    }(),
    text("User", 504, 505, "SNMP_Agent_User", {}, 19),
    rearranging(combo("SecurityLevel", 506, 507, "SNMP_Agent_Security_Level",
                      {"NoAuthority NoPrivacy", "Authority NoPrivacy", "Authority Privacy"})),
    text("Authority", 508, 509, "SNMP_Agent_Authority", {}, 15),
    combo("AuthorityMode", 510, 511, "SNMP_Agent_Authority_Mode", {"MD5", "SHA"}),
    text("Privacy", 512, 513, "SNMP_Agent_Privacy", {}, 15),
    combo("PrivacyMode", 514, 515, "SNMP_Agent_Privacy_Mode", {"DES", "AES"}),
};

const std::vector<PanelRow> kProfibusRows = {
    ranged(text("IDDevice", 529, 530, "PROFIBUS_ID_Device", "0"), 537, 0, 125),
    disabled(combo("Baudrate", 531, 532, "PROFIBUS_Baudrate", {"Auto Baudrate"})),
    // The GSD generator reads the byte counts from the elements the PROFINET panel uses.
    ranged(text("NByte_In", 533, 534, "PROFINET_NB_IN", "244"), 538, 0, 244),
    ranged(text("NByte_Out", 535, 536, "PROFINET_NB_OUT", "244"), 539, 0, 244),
};

const std::vector<PanelRow> kCanRows = {
    combo("Baudrate", 541, 542, "CAN_Baudrate",
          {"10K", "20K", "50K", "62.5K", "100K", "125K", "250K", "500K", "800K", "1000K"}, 9),
};

const std::vector<PanelRow> kDeviceNetRows = {
    ranged(text("IDDevice", 544, 545, "DeviceNet_Slave_ID_Device", "0"), 552, 0, 63),
    combo("Baudrate", 546, 547, "DeviceNet_Slave_Baudrate", {"125K", "250K", "500K"}, 2),
    ranged(text("NumByteIn", 548, 549, "DeviceNet_Slave_NB_IN", "455"), 553, 0, 455),
    ranged(text("NumByteOut", 550, 551, "DeviceNet_Slave_NB_OUT", "455"), 554, 0, 455),
};

const std::vector<PanelRow> kModbusTcpRows = {
    octets("IP", 556, 557, "Modbus_TCP_Slave_IP", 574),
    octets("SM", 561, 562, "Modbus_TCP_Slave_SM", 578),
    gateway("GAT", 566, 567, "Modbus_TCP_Slave_GAT", "Modbus_TCP_Slave_EN_GAT", 582),
    ranged(text("Port", 572, 573, "Modbus_TCP_Slave_Port", "502"), 586, 1, 65535),
    box("ReadInput", 706, 707, "Modbus_TCP_Slave_Read_Input"),
};

const std::vector<PanelRow> kSerialRows = {
    selection(combo("Serial", 588, 589, "Serial_Interface", kSerialItems), 596),
    selection(combo("Baudrate", 590, 591, "Serial_Baudrate", kSerialBauds, 7), 596),
    selection(combo("Parity", 592, 593, "Serial_Parity", kParities), 596),
    selection(combo("StopBits", 594, 595, "Serial_Stop_Bits", kStopBits), 596),
};

const std::vector<PanelRow> kModbusSlaveRows = {
    selection(combo("Serial", 598, 599, "Modbus_Slave_Interface", kSerialItems), 596),
    selection(combo("Baudrate", 600, 601, "Modbus_Slave_Baudrate", kSerialBauds, 7), 596),
    selection(combo("Parity", 602, 603, "Modbus_Slave_Parity", kParities), 596),
    selection(combo("StopBits", 604, 605, "Modbus_Slave_Stop_Bits", kStopBits), 596),
    text("IDDevice", 606, 607, "Modbus_Slave_ID_Device", "1"),
    box("ReadInput", 608, 609, "Modbus_Slave_Read_Input"),
};

const std::vector<PanelRow> kBacnetRows = {
    rearranging(combo("Type", 611, 612, "BACnet_Type", {"BACnet/IP", "BACnet MS/TP"})),
    octets("IP", 613, 614, "BACnet_IP", 653),
    octets("SM", 618, 619, "BACnet_SM", 657),
    gateway("GAT", 623, 624, "BACnet_GAT", "BACnet_EN_GAT", 661),
    ranged(text("Port", 629, 630, "BACnet_Port", "47808"), 665, 1, 65535),
    text("DeviceName", 631, 632, "BACnet_Device_Name", {}, 15, true),
    ranged(text("DeviceID", 633, 634, "BACnet_DEV_IDE", "0"), 666, 0, 4194302),
    combo("Baudrate", 635, 636, "BACnet_Ser_Baudrate",
          {"9600", "19200", "38400", "57600", "76800", "115200"}, 5),
    combo("Parity", 637, 638, "BACnet_Ser_Parity", kParities),
    text("SerDeviceName", 639, 640, "BACnet_Ser_Device_Name", {}, 15, true),
    ranged(text("MAC", 641, 642, "BACnet_Ser_MAC", "0"), 667, 0, 127),
    ranged(text("MaxMaster", 643, 644, "BACnet_Ser_Max_Master", "127"), 668, 1, 127),
    ranged(text("MaxInfoFrame", 645, 646, "BACnet_Ser_Max_Info_Frame", "1"), 669, 1, 255),
    ranged(text("DeviceInstance", 647, 648, "BACnet_Ser_DEV_IDE", "0"), 670, 0, 4194302),
    ranged(text("Network", 649, 650, "BACnet_Ser_Network", "1"), 671, 1, 65534),
    box("DescChars", 651, 652, "BACnet_Desc_Chars_Limit"),
};

const std::vector<PanelRow> kKnxRows = {
    disabled(combo("Type", 674, 675, "KNX_Type", {"KNX TP", "KNXnet/IP"})),
    [] {
        // The individual address a KNX device has before it is given one: a valid address,
        // so a new configuration passes the panel's check.
        PanelRow r = text("IDDevice", 676, 677, "KNX_ID_Device", "15.15.255");
        r.check = RowCheck::KnxIndividual;
        r.errorText = 678;
        return r;
    }(),
};

const std::vector<PanelRow> kMqttRows = {
    text("ServerURL", 680, 681, "MQTT_Server_URL"),
    text("ServerPort", 682, 683, "MQTT_Server_Port", "1883"),
    text("ClientID", 684, 685, "MQTT_Client_ID"),
    text("KeepAlive", 686, 687, "MQTT_Keep_Alive"),
    box("CleanSession", 688, 689, "MQTT_Clean_Session"),
    rearranging(box("WillFlag", 690, 691, "MQTT_Will_Flag")),
    text("WillTopic", 692, 693, "MQTT_Will_Topic"),
    text("WillMessage", 694, 695, "MQTT_Will_Message"),
    box("WillRetained", 696, 697, "MQTT_Will_Retained"),
    combo("WillQoS", 698, 699, "MQTT_Will_QoS", {"0", "1", "2"}),
    text("Username", 700, 701, "MQTT_Username"),
    text("Password", 702, 703, "MQTT_Password"),
    text("SendTime", 704, 705, "MQTT_Send_Time"),
};

const std::vector<PanelRow> kEthernetRows = {
    octets("IP", 709, 710, "Ethernet_IP", 735),
    octets("SM", 714, 715, "Ethernet_SM", 739),
    gateway("GAT", 719, 720, "Ethernet_GAT", "Ethernet_EN_GAT", 743),
    gateway("DNS", 725, 726, "Ethernet_DNS", "Ethernet_EN_DNS", 747),
    // Ports in their range, so a new configuration passes the panel's check.
    ranged(text("TCP_Port", 731, 732, "Ethernet_TCP_Port", "5000"), 751, 1, 65535),
    ranged(text("UDP_Port", 733, 734, "Ethernet_UDP_Port", "5001"), 752, 1, 65535),
};

const std::vector<PanelRow> kCanopenRows = {
    ranged(text("IDDevice", 754, 755, "CANopen_ID_Device", "1"), 765, 1, 127),
    combo("Baudrate", 756, 757, "CANopen_Baudrate",
          {"10K", "20K", "50K", "100K", "125K", "250K", "500K", "800K", "1000K"}, 5),
    box("Operational", 758, 759, "CANopen_Operational_State"),
    [] {
        PanelRow r =
            ranged(text("NetStart", 760, 761, "CANopen_Net_Start_Delay", "0"), 766, 0, 255);
        r.kind = RowKind::CheckText;
        r.boxElement = "CANopen_EN_Net_Start";
        return r;
    }(),
    ranged(text("SDO_Timeout", 763, 764, "CANopen_SDO_Timeout", "1"), 767, 1, 255),
};

bool hasField(RowKind kind) {
    return kind != RowKind::Check && kind != RowKind::Boxes;
}

int controlHeight(RowKind kind) {
    switch (kind) {
        case RowKind::Check:
        case RowKind::Boxes:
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
        case PanelId::SNMP_Agent:
            return kSnmpAgentRows;
        case PanelId::PROFIBUS:
            return kProfibusRows;
        case PanelId::CAN:
            return kCanRows;
        case PanelId::DeviceNet_Slave:
            return kDeviceNetRows;
        case PanelId::Modbus_TCP_Slave:
            return kModbusTcpRows;
        case PanelId::Serial:
            return kSerialRows;
        case PanelId::Modbus_Slave:
            return kModbusSlaveRows;
        case PanelId::BACnet_Slave:
            return kBacnetRows;
        case PanelId::KNX:
            return kKnxRows;
        case PanelId::MQTT:
            return kMqttRows;
        case PanelId::Ethernet:
            return kEthernetRows;
        case PanelId::CANopen:
            return kCanopenRows;
    }
    return kProfinetRows;
}

const RowPlace* PanelArrangement::find(std::string_view name) const {
    auto it =
        std::find_if(rows.begin(), rows.end(), [&](const RowPlace& p) { return p.name == name; });
    return it == rows.end() ? nullptr : &*it;
}

PanelArrangement arrangePanel(PanelId id, const LayoutChoices& choices) {
    const auto& rows = panelRows(id);
    auto visible = defaultVisibility(rows);
    const auto show = [&](std::initializer_list<std::string_view> names, bool on) {
        for (std::string_view n : names)
            setVisible(rows, visible, n, on);
    };
    switch (id) {
        case PanelId::PROFINET:
            return RePosition_Object_PROFINET(choices);
        case PanelId::SNMP_Agent: {
            // Version 3 brings the user and security level rows; the level brings the
            // authority rows (level 1 and 2) and the privacy rows (level 2). The hidden rows
            // are the bottom ones, so nothing moves.
            const bool v3 = choices.snmpVersion3;
            const int level = choices.snmpSecurityLevel;
            show({"User", "SecurityLevel"}, v3);
            show({"Authority", "AuthorityMode"}, v3 && level >= 1);
            show({"Privacy", "PrivacyMode"}, v3 && level >= 2);
            break;
        }
        case PanelId::MQTT:
            show({"WillTopic", "WillMessage", "WillRetained", "WillQoS"}, choices.mqttWillFlag);
            break;
        case PanelId::BACnet_Slave: {
            const bool ip = choices.bacnetType == 0;
            show({"IP", "SM", "GAT", "Port", "DeviceName", "DeviceID"}, ip);
            show({"Baudrate", "Parity", "SerDeviceName", "MAC", "MaxMaster", "MaxInfoFrame",
                  "DeviceInstance", "Network"},
                 !ip);
            break;
        }
        case PanelId::Ethernet:
            show({"DNS"}, false);
            break;
        default:
            break;
    }
    // The visible rows stack from the top, so a hidden row's place goes to the rows below it.
    return stackRows(rows, visible);
}

std::vector<StepPlace> mainWindowSteps(int variant) {
    const VariantInfo* v = findVariant(variant);
    if (!v)
        return {};
    std::vector<StepPlace> steps = {
        {MainStep::New, 1, 0}, {MainStep::Open, 1, 1}, {MainStep::Prm_Gen, 2, 0}};
    int step = 3;
    int column = 0;
    for (const std::optional<MainStep>& table : v->tableSteps)
        if (table)
            steps.push_back({*table, step, column++});
    if (column > 0)
        ++step;
    steps.push_back({MainStep::EtherNetIP_Access, step++, 0});
    if (v->generatorStep)
        steps.push_back({*v->generatorStep, step++, 0});
    steps.push_back({MainStep::CreateBin, step, 0});
    return steps;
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
          SNMP_Version, SNMP_SecurityLevel, MQTT_WillFlag, BACnet_Type})
        ids.push_back(r);
    return ids;
}

}  // namespace quillon::params
