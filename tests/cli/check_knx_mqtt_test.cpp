#include <gtest/gtest.h>

#include "cli_runner.h"

namespace quillon::testing {
namespace {

// check reports the KNX and MQTT files with the windows' words: a failing rule, and a row
// lacking an attribute that has no read default.
TEST(CheckKnxMqtt, ReportsBothFiles) {
    CliRoot root;
    root.write("PROJECTS/L1/KNX_SetAccess.xml",
               "<BACnet_to_KNX><KNX_in_Write><row Source_Address=\"1.1.1\" "
               "Destination_Address=\"1/1\" APCI=\"1024\" Extended=\"N\" ReTest=\"N\" "
               "On_Change=\"N\" Poll_Time=\"\" Position=\"0\" Bit_Mode=\"No\" Length=\"1\" "
               "Mnemonic=\"\"/></KNX_in_Write></BACnet_to_KNX><!--SW_VERSION = 1.000-->");
    root.write("PROJECTS/L1/MQTT_Set_Topic.xml",
               "<MQTT_Set_Topic><MQTT_Subscribe><row Topic=\"a\" QoS=\"0\" Retained=\"N\"/>"
               "</MQTT_Subscribe></MQTT_Set_Topic>");
    CliResult r = root.run({"check", "L1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("KNX_SetAccess.xml: Error row 1!! [KNX in Write] APCI must be between "
                         "0 and 1023 or use the value Read or Write\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("MQTT_Subscribe row 1: the attribute \"Mnemonic\" is missing\n"),
              std::string::npos)
        << r.out;

    root.write("PROJECTS/L1/MQTT_Set_Topic.xml", "<MQTT_Set_Topic/>");
    r = root.run({"check", "L1"});
    EXPECT_NE(r.out.find("MQTT_Set_Topic.xml: OK\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace quillon::testing
