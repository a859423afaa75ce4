#pragma once
#include <filesystem>

namespace quillon::gui {

// Sample language files with flag pictures for the options window's screenshot (seven
// languages, so the page shows six and offers the next page).
void writeSampleLanguages(const std::filesystem::path& dirLanguage);

}  // namespace quillon::gui
