#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/project/app_state.h"
#include "core/text/text_table.h"

namespace quillon::project {

// Why `name` cannot be a configuration, as a message naming it (the rule of
// checkConfigurationName; texts::NewConfErrorNameProjectIsNot2 for an empty name); empty when it
// can. New refuses such a name, and opening an existing folder of that name says so.
std::string configurationNameProblem(const text::TextTable& texts, const std::string& name);

// Only the reason of configurationNameProblem (texts::NewConfErrorNameProjectIsNot2 for an empty
// name), for messages that name the refused text their own way; empty when the name can be used.
std::string configurationNameReason(const text::TextTable& texts, const std::string& name);

// Creates the configuration `name` (taken as typed) in Dir_Projects with its "bin" folder and
// makes it active (Name_Project, Dir_Project). Refused with the text of the New
// Configuration window: 107 for an empty name, configurationNameProblem for a name that breaks
// the rule, 106 when the folder exists, 105 when it cannot be created.
// Returns the folder created. A "bin" folder that cannot be created is not an error.
common::Result<std::filesystem::path> createProject(AppState& state, const text::TextTable& texts,
                                                    const std::string& name);

// The configuration names: the folders in Dir_Projects (plain files are ignored), sorted
// alphabetically without regard to case. A missing folder gives an empty list.
std::vector<std::string> listProjects(const std::filesystem::path& dirProjects);

// Orders two names as the list shows them: by letters without regard to case, then by the
// bytes so the order is total.
bool projectNameLess(const std::string& a, const std::string& b);

// Compares without regard to case (the comparison used to find the active configuration).
bool sameNameIgnoringCase(const std::string& a, const std::string& b);

// The name of the active configuration as the Open window finds it: the last part of
// Dir_Project (empty when none is active).
std::string activeProjectName(const AppState& state);

// The entry the Open window selects when shown: the active configuration (without regard to
// case), else the first entry; -1 for an empty list.
int preselectedProject(const std::vector<std::string>& names, const AppState& state);

// Open_Project after OK in the Open window: `name` becomes active (or, when empty, no
// configuration is active).
void openProject(AppState& state, const std::string& name);

}  // namespace quillon::project
