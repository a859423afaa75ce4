#pragma once
#include <array>
#include <filesystem>
#include <string_view>

#include "core/project/app_state.h"

namespace quillon {

// The step files of a configuration folder, in the order the program lists and checks them.
enum class StepFile {
    ParGen,
    EtherNetIP_Master_Rules,
    SNMP_Trap,
    CAN_Rec_Frames,
    CAN_Send_Frames,
    BACnet_Slave_SetAccess,
    KNX_SetAccess,
    MQTT_Set_Topic,
    SDO_Server_CANopen,
    SDO_Client_CANopen,
    PDO_CANopen,
};

struct StepFileName {
    StepFile id;
    const char* name;                           // file name inside the configuration folder
    std::filesystem::path ProjectFiles::*path;  // where Set_Files keeps its path
};

inline constexpr std::array<StepFileName, 11> kStepFiles{{
    {StepFile::ParGen, "ParGen.xml", &ProjectFiles::File_ParGen},
    {StepFile::EtherNetIP_Master_Rules, "EtherNetIP_Master_Rules.xml",
     &ProjectFiles::File_EtherNetIP_Master_Rules},
    {StepFile::SNMP_Trap, "SNMP_Trap.xml", &ProjectFiles::File_SNMP_Trap},
    {StepFile::CAN_Rec_Frames, "CAN_Rec_Frames.xml", &ProjectFiles::File_CAN_Rec_Frames},
    {StepFile::CAN_Send_Frames, "CAN_Send_Frames.xml", &ProjectFiles::File_CAN_Send_Frames},
    {StepFile::BACnet_Slave_SetAccess, "BACnet_Slave_SetAccess.xml",
     &ProjectFiles::File_BACnet_Slave_SetAccess},
    {StepFile::KNX_SetAccess, "KNX_SetAccess.xml", &ProjectFiles::File_KNX_SetAccess},
    {StepFile::MQTT_Set_Topic, "MQTT_Set_Topic.xml", &ProjectFiles::File_MQTT_Set_Topic},
    {StepFile::SDO_Server_CANopen, "SDO_Server_CANopen.xml",
     &ProjectFiles::File_SDO_Server_CANopen},
    {StepFile::SDO_Client_CANopen, "SDO_Client_CANopen.xml",
     &ProjectFiles::File_SDO_Client_CANopen},
    {StepFile::PDO_CANopen, "PDO_CANopen.xml", &ProjectFiles::File_PDO_CANopen},
}};

constexpr const char* stepFileName(StepFile id) {
    for (const StepFileName& f : kStepFiles)
        if (f.id == id)
            return f.name;
    return "";
}

// The compiled configuration image of a configuration: <folder>/bin/bank.bin.
inline constexpr const char* kBankFolder = "bin";
inline constexpr const char* kBankFileName = "bank.bin";
inline std::filesystem::path bankFilePath(const std::filesystem::path& projectDir) {
    return projectDir / kBankFolder / kBankFileName;
}

}  // namespace quillon
