#pragma once
#include <array>
#include <filesystem>
#include <string_view>

namespace quillon::project {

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
    const char* name;  // file name inside the configuration folder
};

// The file names. What else each file brings (schema, checks, variants) is its descriptor in
// core/registry/project_file_registry.h; the names stay here, below the modules that read them.
inline constexpr std::array<StepFileName, 11> kStepFiles{{
    {StepFile::ParGen, "ParGen.xml"},
    {StepFile::EtherNetIP_Master_Rules, "EtherNetIP_Master_Rules.xml"},
    {StepFile::SNMP_Trap, "SNMP_Trap.xml"},
    {StepFile::CAN_Rec_Frames, "CAN_Rec_Frames.xml"},
    {StepFile::CAN_Send_Frames, "CAN_Send_Frames.xml"},
    {StepFile::BACnet_Slave_SetAccess, "BACnet_Slave_SetAccess.xml"},
    {StepFile::KNX_SetAccess, "KNX_SetAccess.xml"},
    {StepFile::MQTT_Set_Topic, "MQTT_Set_Topic.xml"},
    {StepFile::SDO_Server_CANopen, "SDO_Server_CANopen.xml"},
    {StepFile::SDO_Client_CANopen, "SDO_Client_CANopen.xml"},
    {StepFile::PDO_CANopen, "PDO_CANopen.xml"},
}};

constexpr const char* stepFileName(StepFile id) {
    for (const StepFileName& f : kStepFiles)
        if (f.id == id)
            return f.name;
    return "";
}

// The path of a step file in the configuration folder `projectDir`; empty when there is no
// folder (no configuration is active). Paths are computed here, never stored.
inline std::filesystem::path stepFilePath(const std::filesystem::path& projectDir, StepFile id) {
    return projectDir.empty() ? std::filesystem::path() : projectDir / stepFileName(id);
}

// The compiled configuration image of a configuration: <folder>/bin/bank.bin.
inline constexpr const char* kBankFolder = "bin";
inline constexpr const char* kBankFileName = "bank.bin";
inline std::filesystem::path bankFilePath(const std::filesystem::path& projectDir) {
    return projectDir / kBankFolder / kBankFileName;
}

}  // namespace quillon::project
