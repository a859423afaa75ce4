/*
 * Tests the variant tables and panel layout. Order_TAB_Panels gives the numbered tab captions of a
 * variant code. variantInfos and panelInfos describe the variants and panels. arrangePanel
 * computes each row's visibility and label and editor positions from the current control states.
 * mainWindowSteps places the main-window buttons by step and column, and knownRowIds must each
 * name a row of its panel. The layout numbers show a row pitch of 28, with the first label at 12.
 * Each editor sits 3 above its label, an editor is 21 high and a label 17, and a 12 margin ends
 * the content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/params/variants.h"

namespace quillon::params {
namespace {

TEST(Variants, OrderAndCaptions) {
    text::TextTable texts;
    // Variant 31413 has exactly two tabs, numbered from 1 in the caption text.
    const auto order = Order_TAB_Panels(31413, texts);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].panel, PanelId::PROFINET);
    EXPECT_EQ(order[0].caption, "1. PROFINET");
    EXPECT_EQ(order[1].panel, PanelId::EtherNetIP_Master);
    EXPECT_EQ(order[1].caption, "2. EtherNet/IP Master");

    // Every variant shows its own panel first and EtherNet/IP Master second; no two share one.
    std::set<PanelId> firsts;
    for (const VariantInfo& v : variantInfos()) {
        const auto o = Order_TAB_Panels(v.code, texts);
        ASSERT_EQ(o.size(), 2u);
        EXPECT_EQ(o[0].caption, "1. " + texts.get(panelInfo(v.firstPanel).protocolText));
        EXPECT_EQ(o[1].panel, PanelId::EtherNetIP_Master);
        firsts.insert(v.firstPanel);
    }
    // One distinct first panel per variant, so no two variants share a first panel.
    EXPECT_EQ(firsts.size(), variantInfos().size());
    // An unknown code gives no tabs instead of an error.
    EXPECT_TRUE(Order_TAB_Panels(12345, texts).empty());
    // panelInfos()[i] must carry id i, so a PanelId can index the table directly.
    for (std::size_t i = 0; i < kPanelCount; ++i)
        EXPECT_EQ(static_cast<std::size_t>(panelInfos()[i].id), i);
}

TEST(Variants, ProfinetArrangement) {
    const PanelArrangement a = arrangePanel(PanelId::PROFINET, {});
    struct Expect {
        const char* row;
        bool visible;
        int labelY;
        int editorY;
    };
    // Visible rows step by 28 (12, 40, 68, 96, 124), with each editor 3 above its label. The
    // check-box rows use the same y for label and editor. The hidden Diagnostic_Address keeps a
    // position at 178, which still sets the content height.
    const Expect expected[] = {
        {"IP", true, 12, 9},
        {"SM", true, 40, 37},
        {"GAT", true, 68, 65},
        {"TunnelPort", true, 96, 93},
        {"NameStation", true, 124, 121},
        {"NameStation_Hint", false, 0, 0},
        {"NByte_In", false, 0, 0},
        {"NByte_Out", false, 0, 0},
        {"Create_Single_Module", true, 152, 152},
        {"En_Diagnostic", true, 180, 180},
        {"Diagnostic_Address", false, 178, 178},
    };
    for (const Expect& e : expected) {
        const RowPlace* p = a.find(e.row);
        ASSERT_NE(p, nullptr) << e.row;
        EXPECT_EQ(p->visible, e.visible) << e.row;
        // Positions are compared for visible rows and for hidden rows given a nonzero y. Hidden
        // rows listed with zeros are not compared.
        if (e.visible || e.labelY) {
            EXPECT_EQ(p->labelY, e.labelY) << e.row;
            EXPECT_EQ(p->editorY, e.editorY) << e.row;
        }
    }
    // Height from the hidden diagnostic address field (178 + 21) plus the margin.
    EXPECT_EQ(a.contentHeight, 178 + 21 + 12);

    // The name hint takes a row under the name field and pushes the check boxes down.
    const PanelArrangement h = arrangePanel(PanelId::PROFINET, {.profinetNameHint = true});
    EXPECT_TRUE(h.find("NameStation_Hint")->visible);
    EXPECT_EQ(h.find("NameStation_Hint")->labelY, 143);
    EXPECT_EQ(h.find("Create_Single_Module")->labelY, 180);
    EXPECT_EQ(h.contentHeight, a.contentHeight + kRowPitch);
}

// The main window's button of a step (its object name).
std::string buttonName(MainStep step) {
    // at() throws std::out_of_range for a step missing from this map, so a new MainStep without an
    // entry fails the test by exception.
    static const std::map<MainStep, std::string> kNames = {
        {MainStep::New, "Btn_New"},
        {MainStep::Open, "Btn_Open"},
        {MainStep::Prm_Gen, "Btn_Prm_Gen"},
        {MainStep::EtherNetIP_Access, "Btn_EtherNetIP_Access"},
        {MainStep::PROFINET_XML, "Btn_PROFINET_XML"},
        {MainStep::CreateBin, "Btn_CreateBin"},
        {MainStep::SNMP_Trap, "Btn_SNMP_Trap"},
        {MainStep::SNMP_MIB, "Btn_SNMP_MIB"},
        {MainStep::MQTT_Set_Topic, "Btn_MQTT_Set_Topic"},
        {MainStep::CAN_Rec_Frame, "Btn_CAN_Rec_Frame"},
        {MainStep::CAN_Send_Frame, "Btn_CAN_Send_Frame"},
        {MainStep::KNX_Access, "Btn_KNX_Access"},
        {MainStep::BACnet_SetAccess, "Btn_BACnet_SetAccess"},
        {MainStep::BACnet_EDE_File, "Btn_BACnet_EDE_File"},
        {MainStep::PROFIBUS_GSD, "Btn_PROFIBUS_GSD"},
        {MainStep::SDO_Server_CANopen, "Btn_SDO_Server_CANopen"},
        {MainStep::SDO_Client_CANopen, "Btn_SDO_Client_CANopen"},
        {MainStep::PDO_CANopen, "Btn_PDO_CANopen"},
        {MainStep::CANopen_EDS, "Btn_CANopen_EDS"},
    };
    return kNames.at(step);
}

// Where each variant's main-window buttons stand: step, then column.
TEST(Variants, MainWindowStepsPerVariant) {
    struct Expect {
        int variant;
        std::vector<std::string> steps;  // per step, its buttons left to right
    };
    // nw holds two names because New and Open share the first step.
    const std::string nw = "Btn_New Btn_Open", pg = "Btn_Prm_Gen", eip = "Btn_EtherNetIP_Access",
                      bin = "Btn_CreateBin";
    const Expect expected[] = {
        {31402, {nw, pg, "Btn_SNMP_Trap", eip, "Btn_SNMP_MIB", bin}},
        {31405, {nw, pg, eip, "Btn_PROFIBUS_GSD", bin}},
        {31407, {nw, pg, "Btn_CAN_Rec_Frame Btn_CAN_Send_Frame", eip, bin}},
        {31409,
         {nw, pg, "Btn_PDO_CANopen Btn_SDO_Server_CANopen Btn_SDO_Client_CANopen", eip,
          "Btn_CANopen_EDS", bin}},
        {31411, {nw, pg, eip, bin}},
        {31413, {nw, pg, eip, "Btn_PROFINET_XML", bin}},
        {31417, {nw, pg, eip, bin}},
        {31419, {nw, pg, eip, bin}},
        {31421, {nw, pg, eip, bin}},
        {31423, {nw, pg, "Btn_BACnet_SetAccess", eip, "Btn_BACnet_EDE_File", bin}},
        {31425, {nw, pg, "Btn_KNX_Access", eip, bin}},
        {31427, {nw, pg, "Btn_MQTT_Set_Topic", eip, bin}},
        {31431, {nw, pg, eip, bin}},
    };
    // The table must cover as many variants as variantInfos lists.
    ASSERT_EQ(std::size(expected), variantInfos().size());
    for (const Expect& e : expected) {
        std::vector<std::string> steps;
        // Rebuilds one string per step. A place whose step exceeds the count so far starts the
        // next step, which must be numbered exactly one higher and start at column 0. Otherwise
        // the button joins the current step after a blank. For 31407, step 3 becomes
        // "Btn_CAN_Rec_Frame Btn_CAN_Send_Frame". This relies on the places arriving ordered by
        // step and column.
        for (const StepPlace& p : mainWindowSteps(e.variant)) {
            if (static_cast<std::size_t>(p.step) > steps.size()) {
                steps.emplace_back();
                EXPECT_EQ(static_cast<std::size_t>(p.step), steps.size()) << e.variant;
                EXPECT_EQ(p.column, 0) << e.variant;
            } else {
                steps.back() += " ";
            }
            steps.back() += buttonName(p.id);
        }
        EXPECT_EQ(steps, e.steps) << e.variant;
    }
    // Code 31400 names no variant and gives no buttons.
    EXPECT_TRUE(mainWindowSteps(31400).empty());
}

// The three panels that re-arrange on their controls, and the Ethernet panel's fixed move.
TEST(Variants, RearrangingPanels) {
    // MQTT: without Will Flag, Username takes the will topic row's place.
    const PanelArrangement will = arrangePanel(PanelId::MQTT, {.mqttWillFlag = true});
    const PanelArrangement none = arrangePanel(PanelId::MQTT, {.mqttWillFlag = false});
    // With the will flag, Username sits one pitch below WillQoS; without it, Username moves up
    // into WillTopic's place.
    EXPECT_EQ(will.find("Username")->labelY, will.find("WillQoS")->labelY + 28);
    EXPECT_EQ(none.find("Username")->labelY, will.find("WillTopic")->labelY);
    // Password's editor is one pitch below Username's label, less the 3 that editors sit above
    // their labels.
    EXPECT_EQ(none.find("Password")->editorY, none.find("Username")->labelY + 28 - 3);
    EXPECT_FALSE(none.find("WillRetained")->visible);
    EXPECT_TRUE(none.find("SendTime")->visible);
    // Dropping the four will rows shortens the panel by 4 × 28 = 112.
    EXPECT_EQ(will.contentHeight - none.contentHeight, 4 * 28);
    EXPECT_EQ(will.contentHeight, will.find("SendTime")->editorY + 21 + 12);

    // SNMP: version 3 and the security level show 0, 2 or 4 of the bottom rows.
    const auto shown = [](const PanelArrangement& a) {
        int n = 0;
        for (const char* r : {"Authority", "AuthorityMode", "Privacy", "PrivacyMode"})
            n += a.find(r)->visible;
        return n;
    };
    // Without version 3 the security level has no effect: User and all four bottom rows stay
    // hidden. The height ends at the Version label plus its 17 and the 12 margin.
    const PanelArrangement v2 = arrangePanel(PanelId::SNMP_Agent, {.snmpSecurityLevel = 2});
    EXPECT_FALSE(v2.find("User")->visible);
    EXPECT_EQ(shown(v2), 0);
    EXPECT_EQ(v2.contentHeight, v2.find("Version")->labelY + 17 + 12);
    int previous = v2.contentHeight;
    // Levels 0, 1 and 2 show 0, 2 and 4 bottom rows, and each level is taller than the one before.
    // Privacy stays at 12 + 28 × 11 = 320, so only visibility changes and rows never shift.
    for (int level = 0; level < 3; ++level) {
        const PanelArrangement a =
            arrangePanel(PanelId::SNMP_Agent, {.snmpVersion3 = true, .snmpSecurityLevel = level});
        EXPECT_TRUE(a.find("SecurityLevel")->visible);
        EXPECT_EQ(shown(a), 2 * level);
        EXPECT_GT(a.contentHeight, previous);
        previous = a.contentHeight;
        EXPECT_EQ(a.find("Privacy")->labelY, 12 + 28 * 11);  // the rows do not move
    }

    // BACnet: MS/TP stacks its rows from the IP address row's place.
    const PanelArrangement ip = arrangePanel(PanelId::BACnet_Slave, {.bacnetType = 0});
    // Type 0 is the IP layout and type 1 the MS/TP layout. In MS/TP, Baudrate takes the IP row's
    // place, and Network comes 7 × 28 = 196 below it.
    const PanelArrangement ms = arrangePanel(PanelId::BACnet_Slave, {.bacnetType = 1});
    EXPECT_EQ(ip.find("DescChars")->labelY, ip.find("DeviceID")->labelY + 28);
    EXPECT_FALSE(ip.find("MAC")->visible);
    EXPECT_FALSE(ms.find("IP")->visible);
    EXPECT_EQ(ms.find("Baudrate")->labelY, ip.find("IP")->labelY);
    EXPECT_EQ(ms.find("Baudrate")->editorY, ip.find("IP")->editorY);
    EXPECT_EQ(ms.find("Network")->labelY, ip.find("IP")->labelY + 7 * 28);
    EXPECT_EQ(ms.find("DescChars")->labelY, ms.find("Network")->labelY + 28);
    EXPECT_EQ(ms.contentHeight, ms.find("DescChars")->labelY + 17 + 12);

    // Ethernet: the DNS row never shows; the ports move up.
    const PanelArrangement eth = arrangePanel(PanelId::Ethernet, {});
    // The TCP port label at 96 and the UDP editor at 121 (124 − 3) are the fourth and fifth row
    // slots, the places after the hidden DNS row.
    EXPECT_FALSE(eth.find("DNS")->visible);
    EXPECT_EQ(eth.find("TCP_Port")->labelY, 96);
    EXPECT_EQ(eth.find("UDP_Port")->editorY, 121);
}

TEST(Variants, EtherNetIPMasterArrangement) {
    const PanelArrangement a = arrangePanel(PanelId::EtherNetIP_Master, {});
    ASSERT_EQ(a.rows.size(), 4u);
    // Port's editor at 93 is the fourth row slot, and the height is 93 + 21 + 12 = 126.
    EXPECT_EQ(a.find("Port")->editorY, 93);
    EXPECT_EQ(a.contentHeight, 93 + 21 + 12);
}

}  // namespace
}  // namespace quillon::params

namespace quillon::params {

// The parameter window reaches its rows through these ids; each must name a row of its panel.
TEST(PanelRowIds, EveryIdNamesARowOfItsPanel) {
    // Each known id must name a panel with rows and a row of that panel whose name matches
    // exactly.
    for (const RowId& id : knownRowIds()) {
        const auto& rows = panelRows(id.panel);
        ASSERT_FALSE(rows.empty()) << id.name;
        const bool found = std::any_of(rows.begin(), rows.end(),
                                       [&](const PanelRow& r) { return r.name == id.name; });
        EXPECT_TRUE(found) << id.name;
    }
}

}  // namespace quillon::params
