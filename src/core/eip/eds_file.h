#pragma once
#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::eip {

// Walks the lines of a text without copying them: a line ends at CR LF, LF or CR, and a final
// line break does not add an empty line.
class EdsLineCursor {
  public:
    explicit EdsLineCursor(std::string_view text) : m_text(text) {}

    // The next line (without its break); false at the end of the text.
    bool next(std::string_view& line) {
        const std::size_t size = m_text.size();
        if (m_pos >= size)
            return false;
        const char* data = m_text.data();
        std::size_t i = m_pos;
        while (i < size && data[i] != '\n' && data[i] != '\r')
            ++i;
        line = std::string_view(data + m_pos, i - m_pos);
        if (i < size && data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        m_pos = i + 1;
        return true;
    }

    // Offset of the next line in the text.
    std::size_t position() const { return m_pos; }

  private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// The lines of a text: a line ends at CR LF, LF or CR. A final line break does not add an
// empty line.
std::vector<std::string> splitTextLines(std::string_view text);

// decodeTextBytes (core/text/text_encoding.h) + splitTextLines.
std::vector<std::string> edsLinesFromBytes(std::string_view bytes);

// The lines of the EDS file at `path`; nullopt when it does not exist or cannot be read.
std::optional<std::vector<std::string>> readEdsLines(const std::string& path);

// The line handling shared by every EDS search: the line trimmed (blanks and control
// characters), cut before its first "$" (the rest is a comment, also inside quotes) and trimmed
// again. Inline: it runs on every line of a file.
inline std::string_view edsLineContent(std::string_view line) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t b = 0;
    std::size_t e = line.size();
    while (b < e && blank(line[b]))
        ++b;
    if (const void* dollar = std::memchr(line.data() + b, '$', e - b))
        e = static_cast<std::size_t>(static_cast<const char*>(dollar) - line.data());
    while (e > b && blank(line[e - 1]))
        --e;
    return line.substr(b, e - b);
}

// Lines after edsLineContent, in file order.
std::vector<std::string> edsContentLines(const std::vector<std::string>& lines);

// isValidUtf8, with the ASCII part (nearly all of an EDS file) checked eight bytes at a time.
bool isUtf8Quick(std::string_view s);

// decodeTextBytes of `bytes`, reusing their buffer when they are UTF-8 already (the usual
// case), so that a large file is not held twice. `isUtf8`, when given, is isUtf8Quick(bytes),
// already known to the caller.
std::string decodeEdsBytes(std::string bytes, std::optional<bool> isUtf8 = std::nullopt);

// The bytes of the file at `path` in one buffer of the file's size; nullopt when it does not
// exist or cannot be read.
std::optional<std::string> readFileBytes(const std::string& path);

// The lines joined by LF: a text whose lines are `lines` again.
std::string joinLines(const std::vector<std::string>& lines);

// The lines of one section after its header line: [begin, end) in the text. A section is
// entered at the first line that contains its header anywhere and left at the next line that
// begins with "[" (after the line handling), so a bracket inside a quoted text does not end it.
struct EdsSection {
    bool found = false;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t contentChars = 0;  // characters of its lines after the line handling
};

// An EDS text (UTF-8) in one buffer and its "[Assembly]" and "[Params]" sections, found in the
// one pass over its lines that also serves the caller (`visit` gets each line after the line
// handling, empty lines included, whether it contains "[" and the offset of the line's content
// in the text).
struct EdsText {
    EdsText() = default;  // not an aggregate: a braced list of lines is not an EdsText

    std::string text;
    EdsSection assembly;
    EdsSection params;
    // The "[Params]" lines that contain "=" after the line handling (the only lines where an
    // entry can start): offset and size of their content in the text.
    struct LineContent {
        std::size_t offset;
        std::size_t size;
    };
    std::vector<LineContent> paramsEntryLines;

    std::string_view section(const EdsSection& s) const {
        return std::string_view(text).substr(s.begin, s.end - s.begin);
    }
};
using EdsLineVisitor = std::function<void(std::string_view, bool, std::size_t)>;
EdsText scanEdsText(std::string text, const EdsLineVisitor& visit = {});

}  // namespace quillon::eip
