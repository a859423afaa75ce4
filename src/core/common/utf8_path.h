#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace quillon::common {

// Paths and names are UTF-8 text throughout Quillon. On Linux a path is its bytes; on Windows
// a path is UTF-16, and a path built from a plain std::string would be read in the process's
// ANSI code page there. Every path made from text (a command-line argument, a configuration
// name, a file name read from a file) goes through pathFromUtf8, and every path shown or
// written as text through pathToUtf8.
std::filesystem::path pathFromUtf8(std::string_view text);
std::string pathToUtf8(const std::filesystem::path& path);

}  // namespace quillon::common
