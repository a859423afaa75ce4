/*
 * Builds the code, description and window caption of a gateway variant from a fixed table of the
 * protocol each variant pairs with the EtherNet/IP Master side, and copies them into the shared
 * application state.
 */
#include "core/project/device_identity.h"

namespace quillon::project {

namespace {

struct VariantName {
    int variant;
    const char* protocol;
};

// The protocol each variant pairs with the EtherNet/IP scanner side.
constexpr VariantName kVariants[] = {
    {31402, "SNMP Agent"},       {31405, "PROFIBUS"},     {31407, "CAN"},    {31409, "CANopen"},
    {31411, "DeviceNet Slave"},  {31413, "PROFINET"},     {31417, "Serial"}, {31419, "Ethernet"},
    {31421, "Modbus Slave"},     {31423, "BACnet Slave"}, {31425, "KNX"},    {31427, "MQTT"},
    {31431, "Modbus TCP Slave"},
};

}  // namespace

DeviceIdentity deviceIdentity(int variant) {
    const std::string code = "SW" + std::to_string(variant);
    std::string sides = "EtherNet/IP Master";
    // An unknown variant matches no entry, so the sides stay "EtherNet/IP Master" alone while the
    // code still reads SW<variant>: 31400 gives "SW31400" and "EtherNet/IP Master - Converter".
    for (const auto& v : kVariants)
        if (v.variant == variant)
            sides += std::string(" / ") + v.protocol;
    return DeviceIdentity{code, sides + " - Converter",
                          "Korvane - Configurator " + code + " - " + sides + " "};
}

void setDeviceIdentity(AppState& state, int variant) {
    const DeviceIdentity id = deviceIdentity(variant);
    state.variant = variant;
    state.SW_Code = id.SW_Code;
    state.SW_Desc = id.SW_Desc;
    state.SW_Title = id.SW_Title;
}

}  // namespace quillon::project
