/*
 * Reads and writes the settings file as XML through pugixml. readSettings first resets each
 * preference in AppState to its default and then overrides it from the root/group/element texts
 * found through setting and flag. Save_Setting rebuilds the whole document from AppState in the
 * same groups, so both functions must agree on group and element names for a value to survive a
 * save and a read. The variant is taken only as one to six digits, which keeps std::stoi within
 * the range of int.
 */
#include "core/project/settings.h"

#include <pugixml.hpp>
#include <string>
#include <system_error>

#include "core/common/xml_file.h"

namespace quillon::project {

namespace {

constexpr const char* kDefaultIp = "192.168.2.205";
constexpr const char* kDefaultLanguage = "English";

// The text of root/group/name, or nothing when either element is missing.
std::optional<std::string> setting(pugi::xml_node root, const char* group, const char* name) {
    const pugi::xml_node g = root.child(group);
    // A missing group or element gives nullopt, so the caller keeps its default; an element that
    // is present but empty gives an empty string, which does replace the default.
    if (!g)
        return std::nullopt;
    const pugi::xml_node e = g.child(name);
    if (!e)
        return std::nullopt;
    return std::string(e.text().get());
}

bool flag(pugi::xml_node root, const char* name) {
    // Every flag sits in the lastinternet group; any text other than exactly "1", such as "true"
    // or " 1", reads as off.
    const auto v = setting(root, "lastinternet", name);
    return v && *v == "1";
}

}  // namespace

std::filesystem::path settingsFilePath(const AppState& state) {
    return state.Dir_Exe / kSettingsFileName;
}

void readSettings(AppState& state, const std::filesystem::path& file) {
    // Defaults are set before the file is checked, so every early return below leaves a full set
    // of defaults and nothing from an earlier read.
    state.Name_Project.clear();
    state.IP_Device = kDefaultIp;
    state.Language = kDefaultLanguage;
    state.Enable_Internet = false;
    state.Enable_Update = false;
    state.Enable_Jump_Field = false;
    state.Double_Click_Auto_Size = false;
    state.Variant_Choice = 0;
    state.EDS_Folder.clear();
    state.EDS_Fill_Cells = false;

    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return;
    pugi::xml_document doc;
    if (!common::loadXmlFile(file, doc))
        return;
    const pugi::xml_node root = common::documentRoot(doc);
    if (!root)
        return;

    if (auto v = setting(root, "lastproj", "projectname"))
        state.Name_Project = *v;
    if (auto v = setting(root, "lastipadd", "ipaddress"))
        state.IP_Device = *v;
    if (auto v = setting(root, "lastlang", "language"))
        state.Language = *v;
    state.Enable_Internet = flag(root, "enable_internet");
    state.Enable_Update = flag(root, "enable_update");
    state.Enable_Jump_Field = flag(root, "enable_jump_field_tables");
    state.Double_Click_Auto_Size = flag(root, "Double_Click_Auto_Size");
    // Digits only; anything else is no choice (the caller checks that the code is a variant).
    if (auto v = setting(root, "lastinternet", "variant");
        v && !v->empty() && v->size() <= 6 &&
        v->find_first_not_of("0123456789") == std::string::npos)
        state.Variant_Choice = std::stoi(*v);
    if (auto v = setting(root, "lasteds", "edsfolder"))
        state.EDS_Folder = *v;
    // Read outside flag because it belongs to the lasteds group, but with the same exact "1" rule.
    const auto fill = setting(root, "lasteds", "import_fills_cells");
    state.EDS_Fill_Cells = fill && *fill == "1";
}

common::Status Save_Setting(const AppState& state, const std::filesystem::path& file) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Conf_Settings");
    root.append_child("lastproj")
        .append_child("projectname")
        .text()
        .set(state.Name_Project.c_str());
    root.append_child("lastipadd").append_child("ipaddress").text().set(state.IP_Device.c_str());
    root.append_child("lastlang").append_child("language").text().set(state.Language.c_str());
    pugi::xml_node internet = root.append_child("lastinternet");
    // Writes one flag element under lastinternet as "1" or "0", the only texts that flag reads
    // back as on and off.
    const auto put = [&](const char* name, bool on) {
        internet.append_child(name).text().set(on ? "1" : "0");
    };
    put("enable_internet", state.Enable_Internet);
    put("enable_update", state.Enable_Update);
    put("enable_jump_field_tables", state.Enable_Jump_Field);
    put("Double_Click_Auto_Size", state.Double_Click_Auto_Size);
    // A choice of 0 or below is written as empty text, which readSettings reads back as 0.
    internet.append_child("variant").text().set(
        state.Variant_Choice > 0 ? std::to_string(state.Variant_Choice).c_str() : "");
    pugi::xml_node eds = root.append_child("lasteds");
    eds.append_child("edsfolder").text().set(state.EDS_Folder.c_str());
    eds.append_child("import_fills_cells").text().set(state.EDS_Fill_Cells ? "1" : "0");
    return common::saveXmlFile(doc, file);
}

}  // namespace quillon::project
