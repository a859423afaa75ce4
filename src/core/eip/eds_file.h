#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::eip {

// The lines of a text: a line ends at CR LF, LF or CR. A final line break does not add an
// empty line.
std::vector<std::string> splitTextLines(std::string_view text);

// decodeTextBytes (core/text/text_encoding.h) + splitTextLines.
std::vector<std::string> edsLinesFromBytes(std::string_view bytes);

// The lines of the EDS file at `path`; nullopt when it does not exist or cannot be read.
std::optional<std::vector<std::string>> readEdsLines(const std::string& path);

// The line handling shared by every EDS search: the line trimmed, cut before its first "$"
// (the rest is a comment, also inside quotes) and trimmed again.
std::string_view edsLineContent(std::string_view line);

// Lines after edsLineContent, in file order.
std::vector<std::string> edsContentLines(const std::vector<std::string>& lines);

}  // namespace quillon::eip
