/*
 * Reads EDS files into UTF-8 text and lines, and scans that text once for its "[Assembly]" and
 * "[Params]" sections. readEdsLines chains readFileBytes, decodeEdsBytes and splitTextLines.
 * decodeEdsBytes keeps the caller's buffer when the bytes are already UTF-8 and otherwise goes
 * through decodeTextBytes. scanEdsText takes ownership of one text, walks it with EdsLineCursor
 * and feeds each line both to two SectionTracker objects and to an optional visitor. Section
 * bounds and "[Params]" entry lines are stored as offsets into EdsText::text.
 */
#include "core/eip/eds_file.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/common/number_text.h"
#include "core/common/utf8_path.h"
#include "core/text/text_encoding.h"

namespace quillon::eip {

// Example: "a\r\nb\rc\n" gives three lines, a, b and c; the final LF adds no empty line.
std::vector<std::string> splitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    EdsLineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line))
        lines.emplace_back(line);
    return lines;
}

std::vector<std::string> edsLinesFromBytes(std::string_view bytes) {
    // Unlike decodeEdsBytes, this always runs decodeTextBytes.
    return splitTextLines(text::decodeTextBytes(bytes));
}

std::optional<std::string> readFileBytes(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p = common::pathFromUtf8(path);
    // Directories and paths that do not exist give nullopt here, before any open.
    if (!std::filesystem::is_regular_file(p, ec))
        return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return std::nullopt;
    const auto size = std::filesystem::file_size(p, ec);
    std::string bytes;
    // When the size cannot be taken, the buffer stays empty; the read below then gets nothing and
    // the loop after it reads the whole file.
    if (!ec)
        bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Shrinks the buffer to what was actually read, for a file that got shorter after its size was
    // taken.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        return std::nullopt;
    // A file that grew since its size was taken: the rest as well.
    if (!in.eof()) {
        in.clear();
        char chunk[4096];
        // The gcount check appends the last, partial chunk, whose read fails at end of file but
        // still delivered bytes.
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
            bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (in.bad())
            return std::nullopt;
    }
    return bytes;
}

namespace {

// Index of the first byte at or after `from` that is not ASCII (size when there is none),
// eight bytes at a time.
std::size_t firstNonAscii(std::string_view s, std::size_t from) {
    std::size_t i = from;
    // Each eight-byte word is tested for a set high bit; memcpy avoids an unaligned load. A hit
    // stops the word loop, and the byte loop then finds the exact byte: for "abcdefg\xC3\xA9" the
    // word at 0 hits and the result is 7.
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80)
        ++i;
    return i;
}

}  // namespace

bool isUtf8Quick(std::string_view s) {
    const std::size_t i = firstNonAscii(s, 0);
    // An ASCII prefix is valid UTF-8 on its own, so only the rest, from the first byte at or above
    // 0x80, needs full validation.
    return i == s.size() || text::isValidUtf8(s.substr(i));
}

std::string decodeEdsBytes(std::string bytes, std::optional<bool> isUtf8) {
    // The view is only used before bytes changes; each branch that erases returns right after.
    const std::string_view view(bytes);
    // The byte-order marks of UTF-16 are not UTF-8: valid UTF-8 has at most the UTF-8 mark.
    if (isUtf8 == true) {
        if (view.starts_with("\xEF\xBB\xBF"))
            bytes.erase(0, 3);
        return bytes;
    }
    if (isUtf8 == false)
        return text::decodeTextBytes(bytes);
    // Bytes with the UTF-8 mark but invalid UTF-8 after it skip this branch and reach
    // decodeTextBytes with the mark still present.
    if (view.starts_with("\xEF\xBB\xBF") && isUtf8Quick(view.substr(3))) {
        bytes.erase(0, 3);
        return bytes;
    }
    if (!view.starts_with("\xEF\xBB\xBF") && !view.starts_with("\xFF\xFE") &&
        !view.starts_with("\xFE\xFF") && isUtf8Quick(view))
        return bytes;
    // Anything else, including either UTF-16 mark, is converted by decodeTextBytes.
    return text::decodeTextBytes(bytes);
}

std::optional<std::vector<std::string>> readEdsLines(const std::string& path) {
    auto bytes = readFileBytes(path);
    // Only a read failure gives nullopt; decoded text always yields a (possibly empty) line list.
    if (!bytes)
        return std::nullopt;
    return splitTextLines(decodeEdsBytes(std::move(*bytes)));
}

std::vector<std::string> edsContentLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // One output line per input line, so indices match those of `lines`.
    out.reserve(lines.size());
    for (const auto& l : lines)
        out.emplace_back(edsLineContent(l));
    return out;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& l : lines)
        size += l.size() + 1;
    std::string text;
    text.reserve(size);
    // Example: {"a", "b"} gives "a\nb\n", which splitTextLines turns back into a and b; an empty
    // list gives an empty text.
    for (const auto& l : lines) {
        text += l;
        text += '\n';
    }
    return text;
}

namespace {

// Tracks one section through the pass: entered at the first line containing its header, left
// at the next line that begins with "[".
struct SectionTracker {
    std::string_view header;
    // The EdsSection inside the EdsText being built, filled as lines arrive.
    EdsSection& out;
    // The whole buffer; content views must point into it so that offsets can be taken as
    // differences of pointers.
    std::string_view text;
    std::vector<EdsText::LineContent>* entryLines = nullptr;  // where to note lines with "="
    int state = 0;                                            // 0 before, 1 inside, 2 after

    // lineStart is the offset of the current line, and nextLine is the offset just after its
    // break.
    void line(std::string_view content, std::size_t lineStart, std::size_t nextLine,
              bool hasBracket) {
        if (state == 1) {
            if (!content.empty() && content.front() == '[') {
                // The heading line of the next section is not part of this one: the section ends
                // where that line starts.
                out.end = lineStart;
                state = 2;
            } else {
                out.contentChars += content.size();
                if (entryLines && content.find('=') != std::string_view::npos)
                    entryLines->push_back(
                        {static_cast<std::size_t>(content.data() - text.data()), content.size()});
            }
        } else if (state == 0 && hasBracket && content.find(header) != std::string_view::npos) {
            out.found = true;
            out.begin = nextLine;
            state = 1;
        }
    }
};

}  // namespace

EdsText scanEdsText(std::string text, const EdsLineVisitor& visit) {
    EdsText t;
    // The text is moved in before the trackers take views of t.text, and everything recorded is an
    // offset, so it stays valid wherever the returned buffer ends up.
    t.text = std::move(text);
    SectionTracker assembly{"[Assembly]", t.assembly, t.text};
    SectionTracker params{"[Params]", t.params, t.text, &t.paramsEntryLines};
    EdsLineCursor cursor(t.text);
    std::string_view raw;
    std::size_t lineStart = 0;
    while (cursor.next(raw)) {
        const std::string_view content = edsLineContent(raw);
        // position() is one past the text's end when the last line has no break (for "ab" it is
        // 3), so it is clamped to the text size.
        const std::size_t nextLine = std::min(cursor.position(), t.text.size());
        const bool hasBracket = content.find('[') != std::string_view::npos;
        // Once both sections are closed, the trackers are skipped; the visitor still gets every
        // line.
        if (assembly.state < 2 || params.state < 2) {
            assembly.line(content, lineStart, nextLine, hasBracket);
            params.line(content, lineStart, nextLine, hasBracket);
        }
        if (visit)
            visit(content, hasBracket, static_cast<std::size_t>(content.data() - t.text.data()));
        lineStart = nextLine;
    }
    for (SectionTracker* s : {&assembly, &params})
        if (s->state == 1)
            s->out.end = t.text.size();
    return t;
}

}  // namespace quillon::eip
