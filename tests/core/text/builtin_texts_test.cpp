/*
 * Checks the built-in text table returned by builtinTexts against fixed expectations: exact
 * wording at chosen indices, a single blank at indices that hold no text, and no empty entry at
 * any position. Each test fetches the table afresh and indexes it directly by position. The table
 * must therefore be at least 2500 entries long to hold index 2499 and every spot-check index. The
 * comparisons are exact, so a leading or trailing space in a text is significant.
 */
#include "core/text/builtin_texts.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

namespace quillon::text {
namespace {

// One expected entry: the position in the table and the text that must sit there. The text is
// compared byte for byte, including blanks at either end such as the leading and trailing spaces
// of " / ".
struct Expected {
    int index;
    std::string_view text;
};

// A few texts of every block, chosen where a slip is easy: blanks at either
// end, quotes inside, repeated wording under different indices, and the
// highest index in use of each window.
constexpr Expected kSpotChecks[] = {
    {0, "Begin"},
    {8, "Step 8"},
    {9, "None Configuration Opened "},
    {10, "Use Step1 to open or create new configuration"},
    {11, "Opened Configuration of the Converter : "},
    {18, "Error! Project not Valid"},
    {47, "Set SDO Server"},
    {54, "Create the CANopen EDS for Actual Configuration"},
    {105, "Error! Name project is not valid"},
    {107, "Error! Name Project is not valid"},
    {202, "List of Avaliable Configurations"},
    {304, "Selected Language : "},
    {306, " / "},
    {317, " to "},
    {318, "?"},
    {321, "Enable Auto Size of Table Columns by Double Click"},
    {411, "Insert Fourth byte of IP Address"},
    {437, "Enable/Disable the Default Gateway"},
    {455, "Error EtherNet/IP Master!! SUBNET Mask 2 must be between 0 and 255"},
    {473, "Error PROFINET!! Gateway IP 4 must be between 0 and 255"},
    {476, "Error PROFINET!! Number Bytes Output must be between 0 and "},
    {477, "SNMP Agent"},
    {528, "PROFIBUS"},
    {543, "DeviceNet Slave"},
    {610, "BACnet Slave"},
    {679, "MQTT"},
    {708, "Ethernet"},
    {753, "CANopen"},
    {772, "Insert the Address of PROFINET DIagnostic"},
    {773, "Error PROFINET!! Diagnosis Address must be between 0 and "},
    {808, "Confirm and save the MQTT Set Topics List"},
    {838, "Error!! The Total Number of Input Bytes must be between 0 and "},
    {847, "Conn. Point T > O"},
    {871, "!! Eletronic Key must contain 8 bytes"},
    {876, "Enable or Disable the Reset Data if EtherNet/IP Slave fails"},
    {911, "File already exists! Do you want to overwrite the file?"},
    {1002, "Update Device by Ethernet (UDP)"},
    {1029, "Serch Korvane Device in Network"},
    {1037, "Error!!! Check the Ip Address"},
    {1100, "Row Already used. Do you want to overwrite the values?"},
    {1101, "Error in the Copy values!!! Copy a valid row before Paste it"},
    {1102, "Error!!! Copy a valid row before Paste it"},
    {1103, "File already exists! Do you want to overwrite the file?"},
    {1104, "Error! Please set the Set Communication Parameter before to create the GSD file"},
    {1208, "SNMP Read"},
    {1268, "!! [SNMP Read] IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {1286, "!! [SNMP Write] Conversion must be selected"},
    {1333,
     "Select the Type of CAN for each CAN Frame (2.0A 11 bits of CobID or 2.0B 29 bits of CobID"},
    {1353, " or None"},
    {1360, "!! Byte8 must be between 0 and "},
    {1445, "!! CobID must be between 0 and 2047"},
    {1458, "Are you sure to delete the Row number "},
    {1510, "Confirm and save the SNMP Trap List"},
    {1535, "!! [BACnet in Read] Length with variable \"Analog Input\" must be between 1 and 4"},
    {1543, "!! [BACnet in Read] Length with variable \"Access Door\" must be equal to 1"},
    {1559, "Error!! Too many Requests. Max requests "},
    {1608, "Select Engineering Unit"},
    {1738, "Enable/Disable the ReTest of KNX Variable"},
    {1740, "Enable/Disable the Possibility to Send the KNX Message on Command"},
    {1757, "!! [KNX in Write] Bit Mode must be \"No\" or between 0 and 7"},
    {1833, "MQTT Publish"},
    {1861, "!! [MQTT Subscribe] Position must be beetween 0 and 1439"},
    {1882, "Enable/Disabel the Possibility to Publish the Data at the Exchange of Value"},
    {1901, "Set Template"},
    {1922, "Modbus TCP Timestamp of Frame"},
    {2052, "Insert the position of array where put the byte 8 of CANopen PDO frame"},
    {2078, "!! [Receive PDO] Address Byte8 must be between 0 and "},
    {2090, "!! [Transmit PDO] Send Time must be between 0 and 100000000"},
    {2133, "On Change"},
    {2158, "Insert the position of array where put the byte 4 of CANopen SDO Request"},
    {2174, "!! [SDO Write] Poll Time must be between 0 and 100000000"},
    {2233, "Mnemonic"},
    {2248, "Insert the position of array where write the byte 4 of CANopen SDO Request"},
    {2264, "!! [SDO in Write] Address Byte4 must be between 0 and "},
    {2300, "EtherNet/IP EDS Decode - Select the Connection to use"},
    {2315, "Error!! No Valid Connection found"},
    {2415, "Param Number %d. The Value must be between %d and %d"},
    {2416, "Param Number %d. The Value must be between %n and %n"},
};

// Uses EXPECT_EQ rather than ASSERT, so one wrong entry does not stop the loop and every mismatch
// is reported. SCOPED_TRACE puts the index into each failure message; a mismatch at 306, for
// example, is reported with 306 beside the two strings.
TEST(BuiltinTexts, SpotChecksHaveExactWording) {
    const auto texts = builtinTexts();
    for (const Expected& expected : kSpotChecks) {
        SCOPED_TRACE(expected.index);
        // The int index is cast to size_t for operator[]. Every index in the list is non-negative,
        // so the cast keeps its value.
        EXPECT_EQ(texts[static_cast<std::size_t>(expected.index)], expected.text);
    }
}

TEST(BuiltinTexts, UnusedIndicesHoldASingleBlank) {
    const auto texts = builtinTexts();
    // These indices fall in gaps between used entries and include the last position, 2499. They
    // pin the placeholder convention: a one-character space, not an empty string.
    for (int index : {55, 99, 111, 322, 877, 1007, 1105, 1739, 1879, 1920, 2499}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(texts[static_cast<std::size_t>(index)], " ");
    }
}

TEST(BuiltinTexts, NoTextIsEmpty) {
    const auto texts = builtinTexts();
    // Walks every position below size(), so it also covers indices that neither list names. There
    // is no SCOPED_TRACE here, so the streamed message carries the index.
    for (std::size_t index = 0; index < texts.size(); ++index) {
        EXPECT_FALSE(texts[index].empty()) << "index " << index;
    }
}

}  // namespace
}  // namespace quillon::text
