#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/project/step_files.h"

// The gateway variant of this build (-DQUILLON_VARIANT=<code>).
#ifndef QUILLON_VARIANT
#define QUILLON_VARIANT 31413
#endif

namespace quillon::project {

// The application state shared by every window for the whole run. The GUI owns one value and
// passes it by reference; the CLI builds one per command. No globals.
struct AppState {
    // Folders. Dir_Exe is the program folder (the executable's, or the per-user data folder
    // when that is not writable).
    std::filesystem::path Dir_Exe;
    std::filesystem::path Dir_Master;
    std::filesystem::path Dir_Projects;
    std::filesystem::path Dir_Language;

    // Active configuration; an empty Dir_Project means none is active.
    std::string Name_Project;
    std::filesystem::path Dir_Project;

    // Device identity of this build.
    std::string SW_Code;
    std::string SW_Desc;
    std::string SW_Title;
    // The variant the windows (or a CLI command) act as; the build setting is the default.
    int variant = QUILLON_VARIANT;

    // Preferences (settings file).
    std::string IP_Device = "192.168.2.205";
    std::string Language = "English";
    bool Enable_Internet = false;
    bool Enable_Update = false;
    bool Enable_Jump_Field = false;
    bool Double_Click_Auto_Size = false;
    // The variant chosen in the options for the next starts of the desktop program (0: none,
    // the build's); a start without --variant acts as it.
    int Variant_Choice = 0;
    // EtherNet/IP import: the folder of the adapters' EDS files (matched against the adapters
    // a network browse finds), and whether the import fills Start, Num and Time Poll cells.
    std::string EDS_Folder;
    bool EDS_Fill_Cells = false;

    // Device update choices.
    int Update_Option = 0;
    bool Read_Back = true;

    // Row clipboard shared by every rule table.
    std::vector<std::string> Copy_Row_List;
    // The rows of the last Copy Row of several rows (Copy_Row_List holds the first of them);
    // empty after a Copy Row of one row.
    std::vector<std::vector<std::string>> Copy_Row_Block;
    // Working lists of the SNMP MIB generator.
    std::vector<std::string> MIB_List_1;
    std::vector<std::string> MIB_List_2;

    bool hasProject() const { return !Dir_Project.empty(); }
    // A step file of the active configuration; empty when none is active.
    std::filesystem::path filePath(StepFile id) const { return stepFilePath(Dir_Project, id); }
};

}  // namespace quillon::project
