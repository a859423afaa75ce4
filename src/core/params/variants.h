#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/text_table.h"

namespace quillon::params {

// The protocol panels of the parameter window, one per protocol of the gateway family.
enum class PanelId {
    PROFINET,
    EtherNetIP_Master,
    SNMP_Agent,
    PROFIBUS,
    CAN,
    DeviceNet_Slave,
    Modbus_TCP_Slave,
    Serial,
    Modbus_Slave,
    BACnet_Slave,
    KNX,
    MQTT,
    Ethernet,
    CANopen,
};
inline constexpr std::size_t kPanelCount = 14;

struct PanelInfo {
    PanelId id;
    std::string_view objectName;     // "CP_PROFINET"
    std::string_view controlPrefix;  // controls are L_<prefix>_<row>, E_<prefix>_<row>, CB_...
    std::string_view designCaption;  // seen only until the ordering replaces it
    int protocolText;
};

// All fourteen panels in design order.
const std::array<PanelInfo, kPanelCount>& panelInfos();
const PanelInfo& panelInfo(PanelId id);

// A member of the gateway family: its own protocol's panel comes first, EtherNet/IP Master
// second.
// The steps of the main window, each one button (the window names them Btn_...).
enum class MainStep {
    New,
    Open,
    Prm_Gen,
    EtherNetIP_Access,
    PROFINET_XML,
    CreateBin,
    SNMP_Trap,
    SNMP_MIB,
    MQTT_Set_Topic,
    CAN_Rec_Frame,
    CAN_Send_Frame,
    KNX_Access,
    BACnet_SetAccess,
    BACnet_EDE_File,
    PROFIBUS_GSD,
    SDO_Server_CANopen,
    SDO_Client_CANopen,
    PDO_CANopen,
    CANopen_EDS,
};

struct VariantInfo {
    int code;
    PanelId firstPanel;
    int captionText;  // appended to "1. "
    // The main-window steps of the variant's own tables (side by side in one step, at most
    // three) and of its generator; empty where the variant has none.
    std::array<std::optional<MainStep>, 3> tableSteps;
    std::optional<MainStep> generatorStep;
};

const std::array<VariantInfo, 13>& variantInfos();
// Null for a code that is not a variant of the family.
const VariantInfo* findVariant(int code);

// Where a main-window button stands: its step (1 = the top step) and its column (0 = the left
// one; up to three buttons share a step).
struct StepPlace {
    MainStep id;
    int step;
    int column;
};

// The main-window steps of a variant, top to bottom: New and Open; Set Communication; the
// variant's own tables; the EtherNet/IP scan list; the variant's generator; Update Device UDP.
// Empty for an unknown variant.
std::vector<StepPlace> mainWindowSteps(int variant);

// The visible panels from top to bottom with their captions ("1. PROFINET", "2. EtherNet/IP
// Master"); empty for an unknown variant. The captions are composed once, at creation.
struct PanelPlacement {
    PanelId panel;
    std::string caption;
};
std::vector<PanelPlacement> Order_TAB_Panels(int variant, const text::TextTable& texts);

// One row of a panel. Control names: label L_<prefix>_<name>; field E_<prefix>_<name>
// (octets E_<prefix>_<name>1..4); check box or drop-down CB_<prefix>_<name>.
enum class RowKind {
    Octets,         // label and four octet fields
    GatewayOctets,  // check box (the gateway is used) and four octet fields
    Text,           // label and field
    Combo,          // label and drop-down list
    Check,          // a check box spanning the row
    CheckText,      // a check box (the value is used) and a short field at the right
    Boxes,          // label and three check boxes side by side (captions from `items`)
    Carried,        // a field never shown: its value is carried from file to file
    Hint,           // a note under the previous row's field, shown when it applies
};

// What the check on OK asks of a shown row.
enum class RowCheck {
    None,
    Octets,         // every octet 0..255; message of octet n: errorText + n - 1 (gateway
                    // octets only when the box is ticked)
    Range,          // the field reads as a whole number minValue..maxValue (CheckText: only
                    // when the box is ticked)
    KnxIndividual,  // a KNX individual address
    Selection,      // a drop-down whose stored index names one of its items
};

struct PanelRow {
    std::string_view name;
    RowKind kind;
    int captionText = -1;  // label or box caption
    // Hint of the field or box. Octets: the first of four consecutive hints; GatewayOctets:
    // the box's hint, followed by the four octet hints.
    int hintText = -1;
    int maxTyped = 0;  // characters the user may type, 0 for no limit
    bool lowerCase = false;
    bool disabled = false;
    std::string_view designText = {};
    // Combo: the items, and the one selected at design.
    std::vector<std::string_view> items = {};
    int designItem = 0;
    // A change of this check box or selection re-arranges the panel (Move_GroupBoxs).
    bool rearranges = false;
    // ParGen.xml: the element of the value. Octets and GatewayOctets: the octets are
    // <element>1..4; Boxes: the boxes are <element>1..3. Empty: the row stores nothing.
    std::string_view element = {};
    // GatewayOctets and CheckText: the element of the check box ("1"/"0").
    std::string_view boxElement = {};
    RowCheck check = RowCheck::None;
    int errorText = -1;
    int minValue = 0;
    int maxValue = 0;
};

// The rows of a panel in design order.
const std::vector<PanelRow>& panelRows(PanelId id);

// Octet rows of the other panels initially show this address.
inline constexpr std::array<std::string_view, 4> kDesignOctets = {"192", "168", "0", "5"};

// A row of a panel, named once: the parameter window reaches rows only through these ids, and
// a test checks that each names a row of its panel (once the panel has rows).
struct RowId {
    PanelId panel;
    std::string_view name;
};

namespace row_ids {
// The address rows of a network side (an Octets or GatewayOctets row each).
constexpr RowId IP(PanelId side) {
    return {side, "IP"};
}
constexpr RowId SM(PanelId side) {
    return {side, "SM"};
}
constexpr RowId GAT(PanelId side) {
    return {side, "GAT"};
}
inline constexpr RowId EtherNetIP_Master_Port{PanelId::EtherNetIP_Master, "Port"};
inline constexpr RowId PROFINET_TunnelPort{PanelId::PROFINET, "TunnelPort"};
inline constexpr RowId PROFINET_NameStation{PanelId::PROFINET, "NameStation"};
inline constexpr RowId PROFINET_NameStation_Hint{PanelId::PROFINET, "NameStation_Hint"};
inline constexpr RowId PROFINET_NByte_In{PanelId::PROFINET, "NByte_In"};
inline constexpr RowId PROFINET_NByte_Out{PanelId::PROFINET, "NByte_Out"};
inline constexpr RowId PROFINET_Create_Single_Module{PanelId::PROFINET, "Create_Single_Module"};
inline constexpr RowId PROFINET_En_Diagnostic{PanelId::PROFINET, "En_Diagnostic"};
inline constexpr RowId PROFINET_Diagnostic_Address{PanelId::PROFINET, "Diagnostic_Address"};
inline constexpr RowId SNMP_Version{PanelId::SNMP_Agent, "Version"};  // box 3: Version 3
inline constexpr RowId SNMP_SecurityLevel{PanelId::SNMP_Agent, "SecurityLevel"};
inline constexpr RowId MQTT_WillFlag{PanelId::MQTT, "WillFlag"};
inline constexpr RowId BACnet_Type{PanelId::BACnet_Slave, "Type"};
}  // namespace row_ids

// Every id above, the side rows of both sides included.
std::vector<RowId> knownRowIds();

// The selections that decide how a panel arranges its rows.
struct LayoutChoices {
    bool profinetNameHint = false;  // the name of station is not a valid PROFINET name
    bool snmpVersion3 = false;      // CB_SNMP_Agent_Version3
    int snmpSecurityLevel = 0;      // CB_SNMP_Agent_SecurityLevel
    bool mqttWillFlag = false;      // CB_MQTT_WillFlag
    int bacnetType = 0;             // CB_BACnet_Slave_Type
};

// Panel geometry in pixels, relative to the panel's content below its header.
inline constexpr int kLabelX = 14;
inline constexpr int kEditorX = 191;
inline constexpr int kEditorWidth = 238;
inline constexpr std::array<int, 4> kOctetX = {191, 252, 313, 374};
inline constexpr std::array<int, 3> kDotX = {247, 308, 369};
inline constexpr int kOctetWidth = 55;
inline constexpr int kRowPitch = 28;
inline constexpr int kFirstLabelY = 12;
inline constexpr int kEditorAboveLabel = 3;
inline constexpr int kEditorHeight = 21;
inline constexpr int kCheckHeight = 17;
inline constexpr int kHintHeight = 26;
inline constexpr int kPanelBottomMargin = 12;
// CheckText rows: the field is as wide as an octet field and stands where the fourth one does.
inline constexpr int kShortFieldX = 374;
inline constexpr int kShortFieldWidth = 55;

struct RowPlace {
    std::string_view name;
    bool visible = false;
    int labelY = 0;   // label or check box top
    int editorY = 0;  // field, octets or drop-down top
};

// Where each row of a panel goes (one place per row of panelRows, same order) and the height
// of the panel's content: the bottom of the last control that counts plus the margin.
struct PanelArrangement {
    std::vector<RowPlace> rows;
    int contentHeight = kPanelBottomMargin;

    const RowPlace* find(std::string_view name) const;
};

// The arrangement routine of one panel (RePosition_Object_<panel>).
PanelArrangement arrangePanel(PanelId id, const LayoutChoices& choices);

}  // namespace quillon::params
