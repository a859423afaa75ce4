/*
 * Tests the panel value layer. panelValues turns a ParGen into one RowValue per row of a panel,
 * and storePanelValues writes those values back into a ParGen. parGenToString and readParGen carry
 * the result through the XML text. The first test fills every row of every panel, writes it to the
 * file and reads it back. Later tests check single rows against named elements and variant
 * defaults, and check that elements of other variants survive in others. A final table edits
 * variant defaults and compares the first message from Controllo_dati with the text-table entry
 * the case names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/params/panel_values.h"
#include "core/params/pargen_checks.h"

namespace quillon::params {
namespace {

// Serializes with parGenToString and parses the text again, so callers see only what survives the
// file. A failed parse is recorded as a non-fatal expectation, and readParGen still runs on
// whatever the document holds.
ParGen reread(const ParGen& v) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(parGenToString(v).c_str()));
    return readParGen(doc);
}

// Every panel's rows survive the file: texts as typed, boxes, drop-downs by index.
TEST(PanelValues, EveryPanelRoundTripsThroughTheFile) {
    for (const PanelInfo& info : panelInfos()) {
        const auto& rows = panelRows(info.id);
        // Starting from an empty ParGen yields the design values; the assertion below pins one
        // value per row, which keeps in[i] within range for the whole loop.
        PanelValues in = panelValues(info.id, ParGen{});
        ASSERT_EQ(in.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            RowValue& v = in[i];
            // Every row gets the same octets whatever its kind. The leading zero in "020" and the
            // trailing blank in "40 " must come back unchanged for octet rows, so octet texts are
            // stored exactly as typed.
            v.octets = {"10", "020", "30", "40 "};
            v.boxes = {true, false, true};
            // Each row gets its own text (row 3 gets "t3 x"), so a text written to the wrong
            // element shows as a mismatch; the embedded blank must also survive.
            v.text = "t" + std::to_string(i) + " x";
            // Only rows with a list get an index, and the last one is chosen (a ten-item list
            // stores 9), so an index that is clamped or reset to the design value fails.
            if (!rows[i].items.empty())
                v.item = static_cast<int>(rows[i].items.size()) - 1;
        }
        // Stored into a fresh default ParGen, so nothing from the values read above can leak into
        // the result.
        ParGen stored;
        storePanelValues(info.id, in, stored);
        PanelValues out = panelValues(info.id, reread(stored));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const PanelRow& r = rows[i];
            if (r.disabled || r.kind == RowKind::Hint)
                continue;  // the fixed ports keep their values
            // Octet texts must return only for Octets and GatewayOctets rows. Every other kind
            // must come back with the default-constructed octets, which shows that octets typed
            // into such rows are never written.
            EXPECT_EQ(out[i].octets, r.kind == RowKind::Octets || r.kind == RowKind::GatewayOctets
                                         ? in[i].octets
                                         : RowValue{}.octets)
                << info.objectName << " " << r.name;
            if (r.kind == RowKind::Text || r.kind == RowKind::CheckText) {
                EXPECT_EQ(out[i].text, in[i].text) << info.objectName << " " << r.name;
            }
            if (r.kind == RowKind::Combo) {
                EXPECT_EQ(out[i].item, in[i].item) << info.objectName << " " << r.name;
            }
            // Every kind outside these four, such as CheckText or GatewayOctets, stores its first
            // box, which was set to true above. The other two boxes are not compared.
            if (r.kind != RowKind::Octets && r.kind != RowKind::Text && r.kind != RowKind::Combo &&
                r.kind != RowKind::Carried) {
                EXPECT_EQ(out[i].boxes[0], true) << info.objectName << " " << r.name;
            }
        }
    }
}

TEST(PanelValues, ElementsOfTheGeneratorsAndDefaults) {
    // BACnet: MS/TP, device identifier and instance, the 32-chars box.
    PanelValues b = panelValues(PanelId::BACnet_Slave, ParGen{});
    // Row 0 is the type drop-down; index 1 is stored as the text "1" in BACnet_Type.
    b[0].item = 1;
    b[6].text = "1234";
    b[13].text = "77";
    // A ticked box is stored as the text "1", as the next checks show.
    b[15].boxes[0] = true;
    ParGen v;
    storePanelValues(PanelId::BACnet_Slave, b, v);
    EXPECT_EQ(elementText(v, "BACnet_Type"), "1");
    EXPECT_EQ(elementText(v, "BACnet_DEV_IDE"), "1234");
    EXPECT_EQ(elementText(v, "BACnet_Ser_DEV_IDE"), "77");
    EXPECT_EQ(elementText(v, "BACnet_Desc_Chars_Limit"), "1");

    // PROFIBUS byte counts live in the elements the GSD generator reads; a file without them
    // shows the panel's design "244" in the PROFIBUS build and the PROFINET default otherwise.
    PanelValues p = panelValues(PanelId::PROFIBUS, ParGen{});
    p[2].text = "100";
    // The leading zeros of "007" must survive, so byte counts are stored as text and are never
    // converted to numbers.
    p[3].text = "007";
    ParGen pv;
    storePanelValues(PanelId::PROFIBUS, p, pv);
    EXPECT_EQ(pv.PROFINET_NB_IN, "100");
    EXPECT_EQ(pv.PROFINET_NB_OUT, "007");
    // parGenFor builds the defaults of a variant code from an empty XmlFile. Variant 31405 gives
    // "244", while 31413 gives "1438", the same value the default file holds.
    auto fresh = parGenFor(31405, common::XmlFile{});
    ASSERT_TRUE(fresh.ok());
    EXPECT_EQ(fresh->PROFINET_NB_IN, "244");
    EXPECT_EQ(parGenFor(31413, common::XmlFile{})->PROFINET_NB_IN, "1438");

    // Defaults of other panels: the design contents; octet rows 192.168.0.5.
    const PanelValues s = panelValues(PanelId::SNMP_Agent, ParGen{});
    EXPECT_EQ(s[0].octets, (OctetTexts{"192", "168", "0", "5"}));
    EXPECT_EQ(s[3].text, "devicename1");
    const PanelValues c = panelValues(PanelId::CAN, ParGen{});
    EXPECT_EQ(c[0].item, 9);  // 1000K

    // A stored index that names no item: -1 where the selection is checked, else the design.
    ParGen odd;
    // One ParGen serves both panels because each reads only its own elements. Index 7 names no
    // parity item, so it becomes -1; "x" is not a number, so the CAN drop-down falls back to its
    // design index 9.
    setElementText(odd, "Serial_Parity", "7");
    setElementText(odd, "CAN_Baudrate", "x");
    EXPECT_EQ(panelValues(PanelId::Serial, odd)[2].item, -1);
    EXPECT_EQ(panelValues(PanelId::CAN, odd)[0].item, 9);
}

// A file of one variant opened by another loses nothing, and its own elements keep their
// places when it is saved again.
TEST(PanelValues, OtherVariantsElementsAreCarried) {
    ParGen snmp;
    // Row 4 of the SNMP panel writes SNMP_Agent_Contact, which is read back at the end of this
    // test.
    PanelValues s = panelValues(PanelId::SNMP_Agent, snmp);
    s[4].text = "ops";
    storePanelValues(PanelId::SNMP_Agent, s, snmp);
    // No panel reads this element, so it goes into others, and every save must write it back.
    snmp.others.emplace_back("Later_Version_Setting", "x");
    const std::string written = parGenToString(snmp);

    // Saved as the PROFINET build does: its two panels from the fields, the rest as loaded.
    ParGen asPn = reread(snmp);
    // Storing the two PROFINET-build panels from their own values must reproduce the written text
    // byte for byte. Neither store may drop, reorder or rewrite the SNMP elements or the extra
    // element.
    storePanelValues(PanelId::PROFINET, panelValues(PanelId::PROFINET, asPn), asPn);
    storePanelValues(PanelId::EtherNetIP_Master, panelValues(PanelId::EtherNetIP_Master, asPn),
                     asPn);
    EXPECT_EQ(parGenToString(asPn), written);
    EXPECT_EQ(elementText(asPn, "SNMP_Agent_Contact"), "ops");
    // The 31413 file has nothing beyond its 34 elements.
    ParGen pn;
    // Starting from an empty ParGen, a PROFINET store must not add anything to others.
    storePanelValues(PanelId::PROFINET, panelValues(PanelId::PROFINET, pn), pn);
    EXPECT_TRUE(pn.others.empty());
}

TEST(PanelChecks, FirstFailurePerVariantInRowOrder) {
    const text::TextTable texts;
    struct Case {
        int variant;
        const char* what;
        std::function<void(ParGen&)> edit;
        int expected;  // -1: passes
    };
    // Builds an edit that sets element texts by name. The pairs are captured by copy, so the
    // returned lambda still owns them after set returns.
    const auto set = [](std::vector<std::pair<const char*, const char*>> values) {
        return [values](ParGen& p) {
            for (const auto& [e, t] : values)
                setElementText(p, e, t);
        };
    };
    // Order within a variant shows which check runs first. For 31402, an empty SNMP_Agent_IP1
    // alone gives 516, but adding a bad EtherNetIP_Master_IP2 gives 451, so the EtherNet/IP Master
    // rows are checked before the SNMP rows. Gateway and start-delay values count only once their
    // enabling element is "1". Rows hidden by the chosen type are not checked either.
    const Case cases[] = {
        {31402, "defaults", set({}), -1},
        {31402, "IP1", set({{"SNMP_Agent_IP1", ""}}), 516},
        {31402, "EIP first", set({{"SNMP_Agent_IP1", ""}, {"EtherNetIP_Master_IP2", "x"}}), 451},
        {31402, "gateway unticked", set({{"SNMP_Agent_GAT4", "999"}}), -1},
        {31402, "gateway ticked", set({{"SNMP_Agent_GAT4", "999"}, {"SNMP_Agent_EN_GAT", "1"}}),
         527},
        {31405, "ID 126", set({{"PROFIBUS_ID_Device", "126"}}), 537},
        {31405, "in 245", set({{"PROFINET_NB_IN", "245"}}), 538},
        {31405, "out empty", set({{"PROFINET_NB_OUT", ""}}), 539},
        {31407, "CAN has no check", set({{"CAN_Baudrate", "99"}}), -1},
        {31409, "defaults", set({}), -1},
        {31409, "ID 0", set({{"CANopen_ID_Device", "0"}}), 765},
        {31409, "delay unticked", set({{"CANopen_Net_Start_Delay", "300"}}), -1},
        {31409, "delay ticked",
         set({{"CANopen_Net_Start_Delay", "300"}, {"CANopen_EN_Net_Start", "1"}}), 766},
        {31409, "timeout", set({{"CANopen_SDO_Timeout", "256"}}), 767},
        {31411, "ID 64", set({{"DeviceNet_Slave_ID_Device", "64"}}), 552},
        {31411, "out 456", set({{"DeviceNet_Slave_NB_OUT", "456"}}), 554},
        {31413, "defaults", set({}), -1},
        {31413, "PN", set({{"PROFINET_SM2", "256"}}), 467},
        {31417, "defaults", set({}), -1},
        {31417, "parity index 3", set({{"Serial_Parity", "3"}}), 596},
        {31419, "port empty", set({{"Ethernet_TCP_Port", ""}}), 751},
        {31419, "UDP", set({{"Ethernet_TCP_Port", "80"}, {"Ethernet_UDP_Port", "65536"}}), 752},
        {31419, "DNS hidden, not checked",
         set({{"Ethernet_TCP_Port", "80"},
              {"Ethernet_UDP_Port", "81"},
              {"Ethernet_EN_DNS", "1"},
              {"Ethernet_DNS1", "x"}}),
         -1},
        {31421, "serial settings", set({{"Modbus_Slave_Baudrate", "-1"}}), 596},
        {31423, "defaults", set({}), -1},
        {31423, "port", set({{"BACnet_Port", "0"}}), 665},
        {31423, "device id", set({{"BACnet_DEV_IDE", "4194303"}}), 666},
        {31423, "MS/TP hides the IP rows",
         set({{"BACnet_Type", "1"}, {"BACnet_IP1", "x"}, {"BACnet_Port", "0"}}), -1},
        {31423, "MS/TP MAC", set({{"BACnet_Type", "1"}, {"BACnet_Ser_MAC", "128"}}), 667},
        {31423, "MAC above max master",
         set({{"BACnet_Type", "1"}, {"BACnet_Ser_MAC", "9"}, {"BACnet_Ser_Max_Master", "8"}}), 672},
        {31423, "network", set({{"BACnet_Type", "1"}, {"BACnet_Ser_Network", "0"}}), 671},
        {31423, "IP type ignores MS/TP rows", set({{"BACnet_Ser_Network", "0"}}), -1},
        {31425, "0 is no address", set({{"KNX_ID_Device", "0"}}), 678},
        {31425, "individual address", set({{"KNX_ID_Device", "1.1.20"}}), -1},
        {31427, "MQTT unchecked", set({{"MQTT_Server_Port", "x"}}), -1},
        {31431, "port", set({{"Modbus_TCP_Slave_Port", "0"}}), 586},
        {31431, "mask 3", set({{"Modbus_TCP_Slave_SM3", "-1"}}), 580},
    };
    for (const Case& c : cases) {
        // Each case starts from that variant's defaults, so only the elements its edit sets
        // differ.
        auto p = parGenFor(c.variant, common::XmlFile{});
        ASSERT_TRUE(p.ok());
        c.edit(*p);
        const common::Status st = Controllo_dati(*p, texts, c.variant);
        if (c.expected < 0) {
            EXPECT_FALSE(st.has_value()) << c.variant << " " << c.what << ": " << st->message;
        } else {
            ASSERT_TRUE(st.has_value()) << c.variant << " " << c.what;
            // The expected message is taken from the same text table by index, so the comparison
            // does not depend on the wording of any language.
            EXPECT_EQ(st->message, texts.get(c.expected)) << c.variant << " " << c.what;
        }
    }
}

}  // namespace
}  // namespace quillon::params
