#include "core/eip/eds_file.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/common/number_text.h"
#include "core/text/text_encoding.h"

namespace quillon::eip {

std::vector<std::string> splitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> edsLinesFromBytes(std::string_view bytes) {
    return splitTextLines(decodeTextBytes(bytes));
}

std::optional<std::vector<std::string>> readEdsLines(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path), ec))
        return std::nullopt;
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return edsLinesFromBytes(bytes);
}

std::string_view edsLineContent(std::string_view line) {
    line = trimmed(line);
    const auto dollar = line.find('$');
    if (dollar != std::string_view::npos)
        line = trimmed(line.substr(0, dollar));
    return line;
}

std::vector<std::string> edsContentLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const auto& l : lines)
        out.emplace_back(edsLineContent(l));
    return out;
}

}  // namespace quillon::eip
