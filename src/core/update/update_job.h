#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/common/result.h"
#include "core/text/text_table.h"

namespace quillon::update {

// Update modes, in the order of the mode list of the update window.
inline constexpr int kModeFirmwareAndConfiguration = 0;
inline constexpr int kModeFirmware = 1;
inline constexpr int kModeConfiguration = 2;

// What the update window hands the external updater.
struct UpdateJob {
    std::string ipAddress;  // the four octet texts joined by ".", exactly as typed
    int mode = kModeFirmwareAndConfiguration;
    bool readBack = true;
    std::filesystem::path Dir_Master;
    std::filesystem::path Dir_Project;
};

// The job file "Ethernet_Update.xml" of this device: root Ethernet_Update, one Operation for
// the firmware and/or one for the configuration image.
void Compile_XML_Parameter(const UpdateJob& job, pugi::xml_document& doc);
// The layout for family members with the new boot loader (configuration in two banks).
void Compile_XML_Parameter_New_Boot(const UpdateJob& job, pugi::xml_document& doc);

// The job file and the updater program, both in the program folder.
std::filesystem::path jobFilePath(const std::filesystem::path& Dir_Exe);
std::filesystem::path updaterProgramPath(const std::filesystem::path& Dir_Exe);

// The files a job file of Compile_XML_Parameter names (the firmware in Dir_Master, the image),
// by its mode, and those of them that do not exist.
std::vector<std::filesystem::path> jobInputFiles(const UpdateJob& job);
std::vector<std::filesystem::path> missingJobInputFiles(const UpdateJob& job);

// Why the update window cannot start the update (texts::TheUpdateCannotStartMissing listing each
// missing file with texts::DoesNotExist: the firmware the job needs, the updater program), or
// nothing when all are there.
std::optional<std::string> missingUpdateFilesMessage(const UpdateJob& job,
                                                     const std::filesystem::path& updater,
                                                     const text::TextTable& texts);

// Builds the job file and writes it atomically over any earlier one. Returns its path.
common::Result<std::filesystem::path> Save_Update_Job(
    const std::filesystem::path& Dir_Exe, const UpdateJob& job,
    const text::TextTable& texts = text::englishTexts());

// The argument text prepared for a serial updater: "\\.\COM3 FW FR PW PR " for port item
// "COM3", mode 0 and read back on (every token has its trailing blank).
std::string serialArgumentText(std::string_view portItem, int mode, bool readBack);

}  // namespace quillon::update
