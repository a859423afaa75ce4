/*
 * Runs the program's start-up on AppState in a fixed order: the folders, then the settings file,
 * then the device identity and the language taken from those settings, then the remembered
 * configuration. At the end the copy list and both MIB lists are emptied.
 */
#include "core/project/start_up.h"

#include <system_error>

#include "core/common/ascii_text.h"
#include "core/common/utf8_path.h"
#include "core/project/device_identity.h"
#include "core/project/language_file.h"
#include "core/project/program_folder.h"
#include "core/project/projects.h"
#include "core/project/settings.h"

namespace quillon::project {

std::string startUp(AppState& state, text::TextTable& texts, const std::filesystem::path& dirExe,
                    int variant) {
    setupProgramFolders(state, dirExe);
    state.Name_Project.clear();
    state.Read_Back = true;
    readSettings(state, settingsFilePath(state));
    setDeviceIdentity(state, variant);
    selectLanguage(texts, state.Dir_Language, state.Language);

    state.Dir_Project.clear();
    std::string refusal;
    // The problem text is taken while the name is still set, so the message can quote the refused
    // name.
    if (!state.Name_Project.empty())
        refusal = configurationNameProblem(texts, state.Name_Project);
    if (!refusal.empty())
        state.Name_Project.clear();
    const std::string& name = state.Name_Project;
    if (common::isPlainEntryName(name)) {
        std::error_code ec;
        const auto dir = state.Dir_Projects / common::pathFromUtf8(name);
        // A name that passes but has no folder stays in Name_Project, with Dir_Project left empty.
        if (std::filesystem::is_directory(dir, ec))
            state.Dir_Project = dir;
    }
    state.Copy_Row_List.clear();
    state.MIB_List_1.clear();
    state.MIB_List_2.clear();
    return refusal;
}

}  // namespace quillon::project
