#pragma once
#include <filesystem>

#include "core/common/result.h"
#include "core/project/app_state.h"

namespace quillon::project {

// The settings file in the program folder.
inline constexpr const char* kSettingsFileName = "Quillon.xml";

std::filesystem::path settingsFilePath(const AppState& state);

// Reads the preferences of the settings file into state: Name_Project, IP_Device, Language
// the four flags, the variant chosen for the desktop program (lastinternet/variant, after
// Double_Click_Auto_Size; empty: none), and the EDS folder and import choice (lasteds). Each group
// (and each flag) is read on its own; a missing element takes that setting's default. A missing
// file, or one that is not well-formed XML, gives every default (and is replaced on the next save).
// A flag is on only when its text is exactly "1".
void readSettings(AppState& state, const std::filesystem::path& file);

// Writes the settings file (root Conf_Settings, elements in their fixed order, flags "1"/"0")
// whole and atomically.
common::Status Save_Setting(const AppState& state, const std::filesystem::path& file);

}  // namespace quillon::project
