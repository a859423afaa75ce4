/*
 * Describes the gateway variants and the parameter panels they show, and turns layout choices into
 * row positions. Each variant code names its own first panel, its table steps and an optional
 * generator step, while the EtherNet/IP Master panel is always the second tab. Each panel is a
 * static list of PanelRow built by small helper functions; arrangePanel decides which rows are
 * visible for the current choices and stackRows places them, with PROFINET handled by its own
 * routine. mainWindowSteps lays out the main window's steps from the same variant table.
 */
#include "core/params/variants.h"

#include <algorithm>
#include <initializer_list>

namespace quillon::params {

namespace {

// panelInfo indexes this array by the PanelId value, so each entry must sit at the index of its
// own id and the array must hold kPanelCount entries.
constexpr std::array<PanelInfo, kPanelCount> kPanels = {{
    {PanelId::PROFINET, "CP_PROFINET", "PROFINET", "PROFINET", texts::Profinet},
    {PanelId::EtherNetIP_Master, "CP_EtherNetIP_Master", "EtherNetIP_Master", "EtherNet/IP Master",
     texts::EtherNetIpMaster},
    {PanelId::SNMP_Agent, "CP_SNMP_Agent", "SNMP_Agent", "SNMP Agent", texts::SnmpAgent},
    {PanelId::PROFIBUS, "CP_PROFIBUS", "PROFIBUS", "PROFIBUS", texts::Profibus},
    {PanelId::CAN, "CP_CAN", "CAN", "CAN", texts::Can},
    {PanelId::DeviceNet_Slave, "CP_DeviceNet_Slave", "DeviceNet_Slave", "DeviceNet Slave",
     texts::DeviceNetSlave},
    {PanelId::Modbus_TCP_Slave, "CP_Modbus_TCP_Slave", "ModbusTCPSlave", "Modbus TCP Slave",
     texts::ModbusTcpSlave},
    {PanelId::Serial, "CP_Serial", "Serial", "Serial", texts::SerialPanel},
    {PanelId::Modbus_Slave, "CP_Modbus_Slave", "ModbusSlave", "Modbus Slave", texts::ModbusSlave},
    {PanelId::BACnet_Slave, "CP_BACnet_Slave", "BACnet_Slave", "BACnet Slave", texts::BacnetSlave},
    {PanelId::KNX, "CP_KNX", "KNX", "KNX", texts::Knx},
    {PanelId::MQTT, "CP_MQTT", "MQTT", "4. MQTT ", texts::Mqtt},
    {PanelId::Ethernet, "CP_Ethernet", "Ethernet", "5. Ethernet", texts::Ethernet},
    {PanelId::CANopen, "CP_CANopen", "CANopen", "CANopen", texts::Canopen},
}};

// findVariant searches this array by code. Each entry gives the first panel, its caption text, the
// table steps that mainWindowSteps puts side by side in one row, and the optional generator step
// placed after EtherNetIP_Access.
const std::array<VariantInfo, 13> kVariants = {{
    {31402, PanelId::SNMP_Agent, texts::SnmpAgent, {MainStep::SNMP_Trap}, MainStep::SNMP_MIB},
    {31405, PanelId::PROFIBUS, texts::Profibus, {}, MainStep::PROFIBUS_GSD},
    {31407, PanelId::CAN, texts::Can, {MainStep::CAN_Rec_Frame, MainStep::CAN_Send_Frame}, {}},
    {31409,
     PanelId::CANopen,
     texts::Canopen,
     {MainStep::PDO_CANopen, MainStep::SDO_Server_CANopen, MainStep::SDO_Client_CANopen},
     MainStep::CANopen_EDS},
    {31411, PanelId::DeviceNet_Slave, texts::DeviceNetSlave, {}, {}},
    {31413, PanelId::PROFINET, texts::Profinet, {}, MainStep::PROFINET_XML},
    {31417, PanelId::Serial, texts::SerialPanel, {}, {}},
    {31419, PanelId::Ethernet, texts::Ethernet, {}, {}},
    {31421, PanelId::Modbus_Slave, texts::ModbusSlave, {}, {}},
    {31423,
     PanelId::BACnet_Slave,
     texts::BacnetSlave,
     {MainStep::BACnet_SetAccess},
     MainStep::BACnet_EDE_File},
    {31425, PanelId::KNX, texts::Knx, {MainStep::KNX_Access}, {}},
    {31427, PanelId::MQTT, texts::Mqtt, {MainStep::MQTT_Set_Topic}, {}},
    {31431, PanelId::Modbus_TCP_Slave, texts::ModbusTcpSlave, {}, {}},
}};

// Row builders: name, caption text, hint text, then what the kind needs.
PanelRow octets(std::string_view name, int caption, int hint, std::string_view element, int error) {
    // The element here carries no octet number, e.g. "PROFINET_IP", while the ParGen table names
    // PROFINET_IP1 to PROFINET_IP4.
    PanelRow r{name, RowKind::Octets, caption, hint};
    r.element = element;
    r.check = RowCheck::Octets;
    r.errorText = error;
    return r;
}

PanelRow gateway(std::string_view name, int caption, int hint, std::string_view element,
                 std::string_view box, int error) {
    // A gateway row is an octet row with the same check and error text plus a check box stored
    // under its own element, e.g. PROFINET_EN_GAT.
    PanelRow r = octets(name, caption, hint, element, error);
    r.kind = RowKind::GatewayOctets;
    r.boxElement = box;
    return r;
}

PanelRow text(std::string_view name, int caption, int hint, std::string_view element,
              std::string_view design = {}, int maxTyped = 0, bool lowerCase = false) {
    // Sets no check of its own; a range is added by wrapping, as in ranged(text(...)).
    PanelRow r{name, RowKind::Text, caption, hint, maxTyped, lowerCase};
    r.element = element;
    r.designText = design;
    return r;
}

// Takes a finished row and replaces any check it had with a range, e.g. 0 and 125 for the PROFIBUS
// address.
PanelRow ranged(PanelRow r, int error, int min, int max) {
    r.check = RowCheck::Range;
    r.errorText = error;
    r.minValue = min;
    r.maxValue = max;
    return r;
}

// designItem is an index into items, e.g. 9 in the CAN list picks "1000K".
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

// This and the two wrappers below return a changed copy, so they compose with the builders, e.g.
// selection(combo(...)).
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

// Shared by the Serial and Modbus Slave panels; design index 7 in kSerialBauds picks "115200".
const std::vector<std::string_view> kSerialItems = {"RS232", "RS485"};
const std::vector<std::string_view> kSerialBauds = {"1200",  "2400",  "4800",  "9600",
                                                    "19200", "38400", "57600", "115200"};
const std::vector<std::string_view> kParities = {"NONE", "ODD", "EVEN"};
const std::vector<std::string_view> kStopBits = {"1 Stop Bits", "2 Stop Bits"};

// Row names are looked up by arrangePanel and RePosition_Object_PROFINET, so renaming a row means
// changing those lookups. NameStation allows 31 typed characters in lower case, the same limit as
// kNameOfStationMax, with design text "devicename1" as in ParGen.
const std::vector<PanelRow> kProfinetRows = {
    octets("IP", texts::ProfinetIpAddress, texts::ProfinetInsertFirstByteOfIp, "PROFINET_IP",
           texts::ErrorProfinetIpAddress1),
    octets("SM", texts::ProfinetSubNetMask, texts::ProfinetInsertFirstByteOfSubNet, "PROFINET_SM",
           texts::ErrorProfinetSubNetMask1),
    gateway("GAT", texts::ProfinetGateway, texts::ProfinetEnableDisableDefaultGateway,
            "PROFINET_GAT", "PROFINET_EN_GAT", texts::ErrorProfinetGatewayIp1),
    disabled(text("TunnelPort", texts::ProfinetPort, texts::InsertPortForProfinetFixed,
                  "PROFINET_PORT", "34964")),
    text("NameStation", texts::ProfinetNameOfStation, texts::InsertNameOfStationFor,
         "PROFINET_NAME_STA", "devicename1", 31, true),
    {"NameStation_Hint", RowKind::Hint},
    text("NByte_In", texts::NumberBytesInput, texts::ProfinetInsertNumberBytesInInput,
         "PROFINET_NB_IN", "1438"),
    text("NByte_Out", texts::NumberBytesOutput, texts::ProfinetInsertNumberBytesInOutput,
         "PROFINET_NB_OUT", "1438"),
    box("Create_Single_Module", texts::CreateSingleProfinetModuleIn,
        texts::EnableDisablePossibilityToCreate, "PROFINET_Create_Single_Module"),
    box("En_Diagnostic", texts::Diagnostic, texts::EnableDisableProfinetDiagnostic,
        "PROFINET_ENABLE_DIAGNOSTIC"),
    [] {
        // The Carried kind keeps this row hidden by defaultVisibility; RePosition_Object_PROFINET
        // then places it by hand.
        PanelRow r = text("Diagnostic_Address", -1, texts::InsertAddressOfProfinetDiagnostic,
                          "PROFINET_DIAGNOSTIC_ADDRESS", "0");
        r.kind = RowKind::Carried;
        return r;
    }(),
};

// The disabled port row shows "44818", the same value as kEtherNetIPMasterPort, which the writer
// always stores.
const std::vector<PanelRow> kEtherNetIPMasterRows = {
    octets("IP", texts::EipMasterIpAddress, texts::EipMasterInsertFirstByteOfIp,
           "EtherNetIP_Master_IP", texts::ErrorEtherNetIpMasterIpAddress1),
    octets("SM", texts::EipMasterSubNetMask, texts::EipMasterInsertFirstByteOfSubNet,
           "EtherNetIP_Master_SM", texts::ErrorEtherNetIpMasterSubnetMask1),
    gateway("GAT", texts::EipMasterGateway, texts::EipMasterEnableDisableDefaultGateway,
            "EtherNetIP_Master_GAT", "EtherNetIP_Master_EN_GAT",
            texts::ErrorEtherNetIpMasterGatewayIp1),
    disabled(text("Port", texts::EipMasterPort, texts::InsertPortOfEtherNetIp,
                  "EtherNetIP_Master_Port", "44818")),
};

// The rows hidden for versions below 3 and for low security levels are the last seven, from User
// down; NameStation here allows 15 typed characters.
const std::vector<PanelRow> kSnmpAgentRows = {
    octets("IP", texts::SnmpAgentIpAddress, texts::SnmpAgentInsertFirstByteOfIp, "SNMP_Agent_IP",
           texts::ErrorSnmpAgentIpAddress1),
    octets("SM", texts::SnmpAgentSubNetMask, texts::SnmpAgentInsertFirstByteOfSubNet,
           "SNMP_Agent_SM", texts::ErrorSnmpAgentSubNetMask1),
    gateway("GAT", texts::SnmpAgentGateway, texts::SnmpAgentEnableDisableDefaultGateway,
            "SNMP_Agent_GAT", "SNMP_Agent_EN_GAT", texts::ErrorSnmpAgentGatewayIp1),
    text("NameStation", texts::SnmpAgentNameOfStation, texts::InsertNameOfStationOf,
         "SNMP_Agent_NAME_STA", "devicename1", 15, true),
    text("Contact", texts::Contact, texts::InsertContactOfSnmpAgent, "SNMP_Agent_Contact", {}, 16),
    text("Location", texts::Location, texts::InsertLocationOfSnmpAgent, "SNMP_Agent_Location", {},
         16),
    [] {
        // Three check boxes under one element and no editor field, since hasField is false for
        // Boxes; it rearranges because version 3 shows or hides the rows below.
        PanelRow r{"Version", RowKind::Boxes, texts::Version, texts::EnableDisableSnmpVersion1};
        r.items = {"1", "2", "3"};
        r.element = "SNMP_Agent_Version";
        r.rearranges = true;
        return r;
    }(),
    text("User", texts::User, texts::InsertUserOfSnmpVersion, "SNMP_Agent_User", {}, 19),
    rearranging(combo("SecurityLevel", texts::SecurityLevel, texts::SelectSecurityLevelOfSnmp,
                      "SNMP_Agent_Security_Level",
                      {"NoAuthority NoPrivacy", "Authority NoPrivacy", "Authority Privacy"})),
    text("Authority", texts::Authority, texts::InsertAuthorityPasswordOfSnmp,
         "SNMP_Agent_Authority", {}, 15),
    combo("AuthorityMode", texts::AuthorityMode, texts::SelectAuthorityModeMd5Or,
          "SNMP_Agent_Authority_Mode", {"MD5", "SHA"}),
    text("Privacy", texts::Privacy, texts::InsertPrivacyPasswordOfSnmp, "SNMP_Agent_Privacy", {},
         15),
    combo("PrivacyMode", texts::PrivacyMode, texts::SelectPrivacyModeDesOr,
          "SNMP_Agent_Privacy_Mode", {"DES", "AES"}),
};

// PROFIBUS address 0 to 125, and byte counts 0 to 244 with design text "244", stored in the same
// elements as the PROFINET counts whose ParGen default is "1438".
const std::vector<PanelRow> kProfibusRows = {
    ranged(text("IDDevice", texts::ProfibusIdDevice, texts::InsertProfibusAddressOfDevice,
                "PROFIBUS_ID_Device", "0"),
           texts::ErrorProfibusIdDeviceMust, 0, 125),
    disabled(combo("Baudrate", texts::ProfibusBaudrate,
                   texts::BaudrateOfProfibusDetectedAutomatically, "PROFIBUS_Baudrate",
                   {"Auto Baudrate"})),
    // The GSD generator reads the byte counts from the elements the PROFINET panel uses.
    ranged(text("NByte_In", texts::ProfibusNumberByteIn, texts::ProfibusInsertNumberBytesInInput,
                "PROFINET_NB_IN", "244"),
           texts::ErrorProfibusNumberByteIn, 0, 244),
    ranged(text("NByte_Out", texts::ProfibusNumberByteOut, texts::ProfibusInsertNumberBytesInOutput,
                "PROFINET_NB_OUT", "244"),
           texts::ErrorProfibusNumberByteOut, 0, 244),
};

// Design index 9 picks "1000K".
const std::vector<PanelRow> kCanRows = {
    combo("Baudrate", texts::CanBaudrate, texts::SelectBaudrateOfCan, "CAN_Baudrate",
          {"10K", "20K", "50K", "62.5K", "100K", "125K", "250K", "500K", "800K", "1000K"}, 9),
};

// Design index 2 picks "500K"; addresses 0 to 63, byte counts 0 to 455.
const std::vector<PanelRow> kDeviceNetRows = {
    ranged(text("IDDevice", texts::DeviceNetIdDevice, texts::InsertMacIdOfDeviceNet,
                "DeviceNet_Slave_ID_Device", "0"),
           texts::ErrorDeviceNetSlaveIdDevice, 0, 63),
    combo("Baudrate", texts::DeviceNetBaudrate, texts::SelectBaudrateOfDeviceNet,
          "DeviceNet_Slave_Baudrate", {"125K", "250K", "500K"}, 2),
    ranged(text("NumByteIn", texts::DeviceNetNumberByteIn, texts::DeviceNetInsertNumberBytesInInput,
                "DeviceNet_Slave_NB_IN", "455"),
           texts::ErrorDeviceNetSlaveNumberByteIn, 0, 455),
    ranged(text("NumByteOut", texts::DeviceNetNumberByteOut,
                texts::DeviceNetInsertNumberBytesInOutput, "DeviceNet_Slave_NB_OUT", "455"),
           texts::ErrorDeviceNetSlaveNumberByteOut, 0, 455),
};

// Port 1 to 65535 with design text "502".
const std::vector<PanelRow> kModbusTcpRows = {
    octets("IP", texts::ModbusTcpIpAddress, texts::ModbusTcpInsertFirstByteOfIp,
           "Modbus_TCP_Slave_IP", texts::ErrorModbusTcpSlaveIpAddress1),
    octets("SM", texts::ModbusTcpSubNetMask, texts::ModbusTcpInsertFirstByteOfSubNet,
           "Modbus_TCP_Slave_SM", texts::ErrorModbusTcpSlaveSubNetMask1),
    gateway("GAT", texts::ModbusTcpGateway, texts::ModbusTcpEnableDisableDefaultGateway,
            "Modbus_TCP_Slave_GAT", "Modbus_TCP_Slave_EN_GAT",
            texts::ErrorModbusTcpSlaveGatewayIp1),
    ranged(text("Port", texts::ModbusTcpPort, texts::InsertPortOfModbusTcp, "Modbus_TCP_Slave_Port",
                "502"),
           texts::ErrorModbusTcpSlavePort, 1, 65535),
    box("ReadInput", texts::ModbusTcpInputReadWithInputRegisterStatus,
        texts::ModbusTcpInputEnableDisableReadingWithInput, "Modbus_TCP_Slave_Read_Input"),
};

// All four combos carry the Selection check and share one error text.
const std::vector<PanelRow> kSerialRows = {
    selection(combo("Serial", texts::SerialInterface, texts::SerialSelectSerialInterfaceRs232Or,
                    "Serial_Interface", kSerialItems),
              texts::ErrorSerialSerialSettingsAre),
    selection(combo("Baudrate", texts::SerialBaudrate, texts::SerialSelectBaudrateOfSerial,
                    "Serial_Baudrate", kSerialBauds, 7),
              texts::ErrorSerialSerialSettingsAre),
    selection(combo("Parity", texts::SerialParity, texts::SerialSelectParityOfSerial,
                    "Serial_Parity", kParities),
              texts::ErrorSerialSerialSettingsAre),
    selection(combo("StopBits", texts::SerialStopBits, texts::SerialSelectStopBitsOfSerial,
                    "Serial_Stop_Bits", kStopBits),
              texts::ErrorSerialSerialSettingsAre),
};

const std::vector<PanelRow> kModbusSlaveRows = {
    selection(
        combo("Serial", texts::ModbusSlaveSerial, texts::ModbusSlaveSelectSerialInterfaceRs232Or,
              "Modbus_Slave_Interface", kSerialItems),
        texts::ErrorSerialSerialSettingsAre),
    selection(
        combo("Baudrate", texts::ModbusSlaveBaudrate, texts::ModbusSlaveSelectBaudrateOfSerial,
              "Modbus_Slave_Baudrate", kSerialBauds, 7),
        texts::ErrorSerialSerialSettingsAre),
    selection(combo("Parity", texts::ModbusSlaveParity, texts::ModbusSlaveSelectParityOfSerial,
                    "Modbus_Slave_Parity", kParities),
              texts::ErrorSerialSerialSettingsAre),
    selection(combo("StopBits", texts::ModbusSlaveStopBits,
                    texts::ModbusSlaveSelectStopBitsOfSerial, "Modbus_Slave_Stop_Bits", kStopBits),
              texts::ErrorSerialSerialSettingsAre),
    text("IDDevice", texts::ModbusSlaveIdDevice, texts::InsertModbusIdOfDevice,
         "Modbus_Slave_ID_Device", "1"),
    box("ReadInput", texts::ModbusSlaveReadWithInputRegisterStatus,
        texts::ModbusSlaveEnableDisableReadingWithInput, "Modbus_Slave_Read_Input"),
};

// The Type row rearranges the panel: item 0 ("BACnet/IP") shows the IP rows and any other item the
// MS/TP rows, see arrangePanel. The MS/TP baudrate design index 5 picks "115200".
const std::vector<PanelRow> kBacnetRows = {
    rearranging(combo("Type", texts::BacnetSlaveType, texts::SelectTypeOfBacnetBacnet,
                      "BACnet_Type", {"BACnet/IP", "BACnet MS/TP"})),
    octets("IP", texts::BacnetSlaveIpAddress, texts::BacnetSlaveInsertFirstByteOfIp, "BACnet_IP",
           texts::ErrorBacnetSlaveIpAddress1),
    octets("SM", texts::BacnetSlaveSubNetMask, texts::BacnetSlaveInsertFirstByteOfSubNet,
           "BACnet_SM", texts::ErrorBacnetSlaveSubNetMask1),
    gateway("GAT", texts::BacnetSlaveGateway, texts::BacnetSlaveEnableDisableDefaultGateway,
            "BACnet_GAT", "BACnet_EN_GAT", texts::ErrorBacnetSlaveGatewayIp1),
    ranged(
        text("Port", texts::BacnetSlavePort, texts::InsertUdpPortOfBacnet, "BACnet_Port", "47808"),
        texts::ErrorBacnetSlavePortMust, 1, 65535),
    text("DeviceName", texts::BacnetSlaveBacnetDeviceName,
         texts::BacnetSlaveInsertBacnetDeviceNameMax, "BACnet_Device_Name", {}, 15, true),
    ranged(text("DeviceID", texts::DeviceIdentifier, texts::InsertBacnetDeviceIdentifier,
                "BACnet_DEV_IDE", "0"),
           texts::ErrorBacnetSlaveDeviceIdentifier, 0, 4194302),
    combo("Baudrate", texts::MsTpBaudrate, texts::SelectBaudrateOfBacnetMs, "BACnet_Ser_Baudrate",
          {"9600", "19200", "38400", "57600", "76800", "115200"}, 5),
    combo("Parity", texts::BacnetSlaveParity, texts::SelectParityOfBacnetMs, "BACnet_Ser_Parity",
          kParities),
    text("SerDeviceName", texts::BacnetSlaveBacnetDeviceName2,
         texts::BacnetSlaveInsertBacnetDeviceNameMax2, "BACnet_Ser_Device_Name", {}, 15, true),
    ranged(text("MAC", texts::BacnetSlaveMacAddress, texts::InsertMacAddressOfBacnet,
                "BACnet_Ser_MAC", "0"),
           texts::ErrorBacnetSlaveMacAddressMustBeBetween, 0, 127),
    ranged(text("MaxMaster", texts::MaxMaster, texts::InsertMaxMasterOfBacnet,
                "BACnet_Ser_Max_Master", "127"),
           texts::ErrorBacnetSlaveMaxMaster, 1, 127),
    ranged(text("MaxInfoFrame", texts::MaxInfoFrame, texts::InsertMaxInfoFrameOf,
                "BACnet_Ser_Max_Info_Frame", "1"),
           texts::ErrorBacnetSlaveMaxInfo, 1, 255),
    ranged(text("DeviceInstance", texts::DeviceInstance, texts::InsertDeviceInstanceOfBacnet,
                "BACnet_Ser_DEV_IDE", "0"),
           texts::ErrorBacnetSlaveDeviceInstance, 0, 4194302),
    ranged(text("Network", texts::NetWork, texts::InsertNetWorkNumberOfBacnet, "BACnet_Ser_Network",
                "1"),
           texts::ErrorBacnetSlaveNetWorkMust, 1, 65534),
    box("DescChars", texts::BacnetDescriptionUpTo32, texts::EnableDisableBacnetDescriptionsUp,
        "BACnet_Desc_Chars_Limit"),
};

// The KNX type combo is disabled, so only the individual address below can be changed.
const std::vector<PanelRow> kKnxRows = {
    disabled(combo("Type", texts::KnxType, texts::TypeOfKnxInterface, "KNX_Type",
                   {"KNX TP", "KNXnet/IP"})),
    [] {
        // The individual address a KNX device has before it is given one: a valid address,
        // so a new configuration passes the panel's check.
        PanelRow r = text("IDDevice", texts::KnxIdDevice, texts::InsertIndividualAddressOfKnx,
                          "KNX_ID_Device", "15.15.255");
        // The design text has three dotted parts, so no numeric range applies; the KnxIndividual
        // check and its error text are set directly.
        r.check = RowCheck::KnxIndividual;
        r.errorText = texts::ErrorKnxIdDeviceMust;
        return r;
    }(),
};

// Only WillFlag rearranges; the four will rows after it are hidden while it is off. Rows without
// design text start empty.
const std::vector<PanelRow> kMqttRows = {
    text("ServerURL", texts::ServerUrl, texts::InsertUrlOrIpAddress, "MQTT_Server_URL"),
    text("ServerPort", texts::ServerPort, texts::InsertPortOfMqttServer, "MQTT_Server_Port",
         "1883"),
    text("ClientID", texts::ClientId, texts::InsertClientIdForMqtt, "MQTT_Client_ID"),
    text("KeepAlive", texts::KeepAliveSeconds, texts::InsertKeepAliveTimeIn, "MQTT_Keep_Alive"),
    box("CleanSession", texts::CleanSession, texts::EnableDisableCleanSession,
        "MQTT_Clean_Session"),
    rearranging(
        box("WillFlag", texts::WillFlag, texts::EnableDisableWillMessage, "MQTT_Will_Flag")),
    text("WillTopic", texts::TopicNameWill, texts::InsertTopicNameOfWill, "MQTT_Will_Topic"),
    text("WillMessage", texts::MessageWill, texts::InsertWillMessage, "MQTT_Will_Message"),
    box("WillRetained", texts::RetainedWill, texts::EnableDisableRetainedOfWill,
        "MQTT_Will_Retained"),
    combo("WillQoS", texts::QoSWill, texts::SelectQoSOfWillMessage, "MQTT_Will_QoS",
          {"0", "1", "2"}),
    text("Username", texts::Username, texts::InsertUsernameForMqttServer, "MQTT_Username"),
    text("Password", texts::Password, texts::InsertPasswordForMqttServer, "MQTT_Password"),
    text("SendTime", texts::SendTimeSeconds, texts::InsertTimeInSecondsBetween, "MQTT_Send_Time"),
};

// arrangePanel always hides the DNS row, and as it sits in the middle the two port rows move up
// into its place.
const std::vector<PanelRow> kEthernetRows = {
    octets("IP", texts::EthernetIpAddress, texts::EthernetInsertFirstByteOfIp, "Ethernet_IP",
           texts::ErrorEthernetIpAddress1),
    octets("SM", texts::EthernetSubNetMask, texts::EthernetInsertFirstByteOfSubNet, "Ethernet_SM",
           texts::ErrorEthernetSubNetMask1),
    gateway("GAT", texts::EthernetGateway, texts::EthernetEnableDisableDefaultGateway,
            "Ethernet_GAT", "Ethernet_EN_GAT", texts::ErrorEthernetGatewayIp1),
    gateway("DNS", texts::Dns, texts::EnableDisableDnsServer, "Ethernet_DNS", "Ethernet_EN_DNS",
            texts::ErrorEthernetDnsIp1),
    // Ports in their range, so a new configuration passes the panel's check.
    ranged(text("TCP_Port", texts::TcpPort, texts::InsertTcpPort, "Ethernet_TCP_Port", "5000"),
           texts::ErrorEthernetTcpPortMust, 1, 65535),
    ranged(text("UDP_Port", texts::UdpPort, texts::InsertUdpPort, "Ethernet_UDP_Port", "5001"),
           texts::ErrorEthernetUdpPortMust, 1, 65535),
};

// Baudrate design index 5 picks "250K"; node id 1 to 127.
const std::vector<PanelRow> kCanopenRows = {
    ranged(text("IDDevice", texts::CanopenIdDevice, texts::InsertNodeIdOfCanopen,
                "CANopen_ID_Device", "1"),
           texts::ErrorCanopenIdDeviceMust, 1, 127),
    combo("Baudrate", texts::CanopenBaudrate, texts::SelectBaudrateOfCanopen, "CANopen_Baudrate",
          {"10K", "20K", "50K", "100K", "125K", "250K", "500K", "800K", "1000K"}, 5),
    box("Operational", texts::SetOperationalStateAtStart, texts::EnableDisableOperationalStateAt,
        "CANopen_Operational_State"),
    [] {
        // A check box with a text field: the box is stored under CANopen_EN_Net_Start and the
        // delay, 0 to 255, under CANopen_Net_Start_Delay.
        PanelRow r =
            ranged(text("NetStart", texts::NetworkStartAtStartUp,
                        texts::EnableDisableNetworkStartAt, "CANopen_Net_Start_Delay", "0"),
                   texts::ErrorCanopenDelayOfNetwork, 0, 255);
        r.kind = RowKind::CheckText;
        r.boxElement = "CANopen_EN_Net_Start";
        return r;
    }(),
    ranged(text("SDO_Timeout", texts::SdoClientTimeOut, texts::InsertTimeOutOfSdoClient,
                "CANopen_SDO_Timeout", "1"),
           texts::ErrorCanopenSdoClientTimeOut, 1, 255),
};

// Check and Boxes rows have only boxes, so stackRows puts their editor at the label height instead
// of kEditorAboveLabel above it.
bool hasField(RowKind kind) {
    return kind != RowKind::Check && kind != RowKind::Boxes;
}

// The height that ends a visible row for the panel's content height.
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
    // One flag per row in row order; Carried and Hint rows start hidden.
    std::vector<bool> visible;
    for (const PanelRow& r : rows)
        visible.push_back(r.kind != RowKind::Carried && r.kind != RowKind::Hint);
    return visible;
}

void setVisible(const std::vector<PanelRow>& rows, std::vector<bool>& visible,
                std::string_view name, bool on) {
    // Sets every row with that name; an unknown name changes nothing.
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
        // Visible rows take consecutive slots and hidden ones their own index: with rows 0 to 3
        // and row 1 hidden, row 0 takes slot 0, row 1 index 1, row 2 slot 1 and row 3 slot 2, so
        // rows 1 and 2 share a y.
        const int y = kFirstLabelY + kRowPitch * (visible[i] ? slot : static_cast<int>(i));
        RowPlace p{r.name, visible[i], y, hasField(r.kind) ? y - kEditorAboveLabel : y};
        if (r.kind == RowKind::Hint)
            p.labelY = p.editorY = y - 9;
        if (visible[i]) {
            ++slot;
            // Overwritten by each visible row, so it ends at the last visible row; with none
            // visible it stays 0 and the height is just kPanelBottomMargin.
            bottom = p.editorY + controlHeight(r.kind);
        }
        a.rows.push_back(p);
    }
    a.contentHeight = bottom + kPanelBottomMargin;
    return a;
}

// nullptr when no row has the name.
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
    // With the hint hidden, En_Diagnostic takes slot 6 after IP, SM, GAT, TunnelPort, NameStation
    // and Create_Single_Module; with the hint shown it takes slot 7.
    setVisible(rows, visible, "NameStation_Hint", choices.profinetNameHint);
    PanelArrangement a = stackRows(rows, visible);
    // Both names are rows of kProfinetRows, so the lookups find them and the pointers are used
    // without a test.
    const RowPlace* diag = findPlace(a, "En_Diagnostic");
    RowPlace* address = findPlace(a, "Diagnostic_Address");
    // Diagnostic_Address is hidden as Carried, so stackRows left it at its design slot, index 10;
    // here it moves to 2 above the diagnostic box's label.
    address->labelY = address->editorY = diag->labelY - 2;
    // Replaces the height from stackRows, so the panel ends below the carried row instead of below
    // the last visible row.
    a.contentHeight = address->editorY + kEditorHeight + kPanelBottomMargin;
    return a;
}

}  // namespace

const std::array<PanelInfo, kPanelCount>& panelInfos() {
    return kPanels;
}

const PanelInfo& panelInfo(PanelId id) {
    // Relies on the id order of kPanels.
    return kPanels[static_cast<std::size_t>(id)];
}

const std::array<VariantInfo, 13>& variantInfos() {
    return kVariants;
}

// Linear search; nullptr for a code not in kVariants, which the callers below turn into an empty
// result.
const VariantInfo* findVariant(int code) {
    for (const VariantInfo& v : kVariants)
        if (v.code == code)
            return &v;
    return nullptr;
}

std::vector<PanelPlacement> Order_TAB_Panels(int variant, const text::TextTable& texts) {
    const VariantInfo* v = findVariant(variant);
    if (!v)
        return {};
    // Exactly two tabs: the variant's first panel numbered "1. " and EtherNet/IP Master "2. ",
    // captions taken from texts; e.g. 31413 gives PROFINET then EtherNet/IP Master.
    return {{v->firstPanel, "1. " + texts.get(v->captionText)},
            {PanelId::EtherNetIP_Master, "2. " + texts.get(texts::EtherNetIpMaster)}};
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
    // Reached only for a value outside the listed ids; it falls back to the PROFINET rows.
    return kProfinetRows;
}

const RowPlace* PanelArrangement::find(std::string_view name) const {
    // Const counterpart of findPlace: nullptr when no row has the name.
    auto it =
        std::find_if(rows.begin(), rows.end(), [&](const RowPlace& p) { return p.name == name; });
    return it == rows.end() ? nullptr : &*it;
}

PanelArrangement arrangePanel(PanelId id, const LayoutChoices& choices) {
    const auto& rows = panelRows(id);
    auto visible = defaultVisibility(rows);
    // Sets several rows at once; names absent from the panel are ignored.
    const auto show = [&](std::initializer_list<std::string_view> names, bool on) {
        for (std::string_view n : names)
            setVisible(rows, visible, n, on);
    };
    switch (id) {
        case PanelId::PROFINET:
            // PROFINET returns here, so its layout skips the show calls and the final stackRows
            // below.
            return RePosition_Object_PROFINET(choices);
        case PanelId::SNMP_Agent: {
            // Version 3 brings the user and security level rows; the level brings the
            // authority rows (level 1 and 2) and the privacy rows (level 2). The hidden rows
            // are the bottom ones, so nothing moves.
            const bool v3 = choices.snmpVersion3;
            // level is the index in the SecurityLevel combo: 0 no authority, 1 authority, 2
            // authority and privacy. E.g. version 3 with level 1 shows User, SecurityLevel,
            // Authority and AuthorityMode and keeps the privacy rows hidden; without version 3 the
            // level is ignored.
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
            // bacnetType is the index in the Type combo; 0 is "BACnet/IP" and any other value
            // selects the MS/TP rows. Type and DescChars stay visible in both cases.
            const bool ip = choices.bacnetType == 0;
            show({"IP", "SM", "GAT", "Port", "DeviceName", "DeviceID"}, ip);
            show({"Baudrate", "Parity", "SerDeviceName", "MAC", "MaxMaster", "MaxInfoFrame",
                  "DeviceInstance", "Network"},
                 !ip);
            break;
        }
        case PanelId::Ethernet:
            // Hidden whatever the choices are.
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
    // An unknown code gives no steps.
    if (!v)
        return {};
    // Each entry carries a step number and a column: New and Open share step 1, Prm_Gen is step 2,
    // and the table steps fill step 3 from column 0.
    std::vector<StepPlace> steps = {
        {MainStep::New, 1, 0}, {MainStep::Open, 1, 1}, {MainStep::Prm_Gen, 2, 0}};
    int step = 3;
    int column = 0;
    // Empty optionals are skipped without using a column.
    for (const std::optional<MainStep>& table : v->tableSteps)
        if (table)
            steps.push_back({*table, step, column++});
    // A step number is used for tables only if any were placed: CANopen (31409) gives PDO, SDO
    // server and SDO client at step 3, columns 0 to 2, then EtherNetIP_Access 4, CANopen_EDS 5 and
    // CreateBin 6, while DeviceNet (31411) gives EtherNetIP_Access 3 and CreateBin 4.
    if (column > 0)
        ++step;
    steps.push_back({MainStep::EtherNetIP_Access, step++, 0});
    if (v->generatorStep)
        steps.push_back({*v->generatorStep, step++, 0});
    steps.push_back({MainStep::CreateBin, step, 0});
    return steps;
}

// Collects row ids in a fixed order: IP, SM and GAT of EtherNet/IP Master, then of PROFINET, then
// thirteen single ids, 19 in all.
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
