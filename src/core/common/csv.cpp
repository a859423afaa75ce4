/*
 * Reads and writes CSV files and tab-separated text. readCsv strips a UTF-8 BOM, rejects bytes
 * that are not UTF-8, and takes the separator from the first line. It then splits records in one
 * pass, keeping the line where each starts for error messages, and requires every record to be as
 * wide as the header. csvFile writes a BOM, then each line through csvLine with CRLF ends.
 * readTabText and tabText handle the tab form and never fail: malformed quoting is kept as plain
 * text.
 */
#include "core/common/csv.h"

#include "core/text/text_encoding.h"

namespace quillon::common {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

Error lineError(const text::TextTable& texts, int text, std::string_view source, int line) {
    return Error{text::fillTextArgs(texts.get(text), {std::string(source), std::to_string(line)})};
}

// The line of the first byte sequence that is not UTF-8 text, or 0. A NUL byte counts too: no
// text file holds one, a file saved as UTF-16 holds many.
int firstBadUtf8Line(std::string_view bytes) {
    int line = 1;
    std::size_t start = 0;
    // Using start <= size also checks the empty part after a final newline; the break below ends
    // the loop.
    while (start <= bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        const std::string_view part = bytes.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!text::isValidUtf8(part) || part.find('\0') != std::string_view::npos)
            return line;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
        ++line;
    }
    return 0;
}

// The first "," or ";" outside quotes on the first line.
char findSeparator(std::string_view bytes) {
    // Quotes toggle, so a separator or line end inside a quoted header name is skipped. When the
    // first line holds neither separator, a comma is assumed.
    bool quoted = false;
    for (char c : bytes) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && (c == ',' || c == ';'))
            return c;
    }
    return ',';
}

}  // namespace

Result<CsvDocument> readCsv(std::string_view bytes, std::string_view source,
                            const text::TextTable& texts) {
    if (bytes.starts_with(kBom))
        bytes.remove_prefix(kBom.size());
    // The whole text is checked before parsing, so the parser below sees only valid UTF-8.
    if (const int bad = firstBadUtf8Line(bytes))
        return lineError(texts, texts::LineBytesAreNotUtf, source, bad);

    CsvDocument doc;
    doc.separator = findSeparator(bytes);
    const char sep = doc.separator;
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    int line = 1;
    while (i < n) {
        CsvRecord rec;
        rec.line = line;
        // One record: fields until an unquoted line end or the end of the text.
        for (;;) {
            std::string field;
            if (i < n && bytes[i] == '"') {
                // A quoted field may span lines. opened keeps the line where it began, so an
                // unterminated quote is reported there and not at the end of the file.
                const int opened = line;
                ++i;
                for (;;) {
                    if (i >= n)
                        return lineError(texts, texts::LineQuotedFieldIsNot, source, opened);
                    const char c = bytes[i++];
                    if (c == '"') {
                        // A doubled quote inside quotes is one literal quote: "a""b" gives a"b.
                        if (i < n && bytes[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n')
                        ++line;
                    field += c;
                }
                // After the closing quote only a separator, LF, CRLF or the end may follow, so
                // "ab"c is refused.
                if (i < n && bytes[i] != sep && bytes[i] != '\n' &&
                    !(bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n'))
                    return lineError(texts, texts::LineTextAfterClosingQuote, source, line);
            } else {
                while (i < n && bytes[i] != sep && bytes[i] != '\n') {
                    const char c = bytes[i];
                    if (c == '"')
                        return lineError(texts, texts::LineQuoteInsideFieldThat, source, line);
                    // A lone CR is refused. A CR before LF ends the field and is skipped with the
                    // line end below.
                    if (c == '\r') {
                        if (i + 1 < n && bytes[i + 1] == '\n')
                            break;
                        return lineError(texts, texts::LineCarriageReturnThatDoes, source, line);
                    }
                    field += c;
                    ++i;
                }
            }
            rec.fields.push_back(std::move(field));
            // A separator always starts another field, so a, has two fields and the second is
            // empty.
            if (i < n && bytes[i] == sep) {
                ++i;
                continue;
            }
            break;
        }
        // At a line end or the end of the text.
        if (i < n && bytes[i] == '\r')
            ++i;
        if (i < n && bytes[i] == '\n') {
            ++i;
            ++line;
        }
        doc.records.push_back(std::move(rec));
    }
    // Empty lines at the end of the file are no records.
    while (!doc.records.empty() && doc.records.back().fields.size() == 1 &&
           doc.records.back().fields.front().empty())
        doc.records.pop_back();
    // If no record is left once trailing empty lines are dropped, the file had no header.
    if (doc.records.empty())
        return Error{
            text::fillTextArgs(texts.get(texts::TheFileIsEmptyIts), {std::string(source)})};
    // The header sets the width. A record with more or fewer fields is reported with its own line
    // number and both counts.
    const std::size_t width = doc.records.front().fields.size();
    for (const CsvRecord& r : doc.records)
        if (r.fields.size() != width)
            return Error{
                text::fillTextArgs(texts.get(texts::LineFieldsButHeaderNames),
                                   {std::string(source), std::to_string(r.line),
                                    std::to_string(r.fields.size()), std::to_string(width)})};
    return doc;
}

std::string csvField(std::string_view text, char separator) {
    // Both , and ; are quoted whatever the separator, so findSeparator, which takes the first
    // unquoted one, still finds the right separator when the header is read back.
    if (text.find_first_of(std::string{',', ';', '"', '\r', '\n', separator}) ==
        std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    // Quotes are doubled inside the field: a"b becomes "a""b".
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string csvLine(const std::vector<std::string>& fields, char separator) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += separator;
        out += csvField(fields[i], separator);
    }
    return out;
}

std::string csvFile(const std::vector<std::vector<std::string>>& lines) {
    std::string out(kBom);
    for (const auto& l : lines) {
        out += csvLine(l);
        out += "\r\n";
    }
    return out;
}

std::vector<std::vector<std::string>> readTabText(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        std::vector<std::string> row;
        for (;;) {
            std::string field;
            bool done = false;
            if (i < n && text[i] == '"') {
                // A quoted field when it closes right before a tab, a line end or the end.
                std::string quoted;
                std::size_t j = i + 1;
                bool closed = false;
                while (j < n) {
                    if (text[j] == '"') {
                        if (j + 1 < n && text[j + 1] == '"') {
                            quoted += '"';
                            j += 2;
                            continue;
                        }
                        closed = true;
                        ++j;
                        break;
                    }
                    quoted += text[j++];
                }
                // A closed quote followed by anything else does not make a quoted field. The text
                // is then read as plain from the opening quote, quotes included, so "a"b stays
                // "a"b.
                if (closed && (j >= n || text[j] == '\t' || text[j] == '\n' ||
                               (text[j] == '\r' && (j + 1 >= n || text[j + 1] == '\n')))) {
                    field = std::move(quoted);
                    i = j;
                    done = true;
                }
            }
            if (!done)
                while (i < n && text[i] != '\t' && text[i] != '\n' &&
                       !(text[i] == '\r' && (i + 1 >= n || text[i + 1] == '\n')))
                    field += text[i++];
            row.push_back(std::move(field));
            if (i < n && text[i] == '\t') {
                ++i;
                continue;
            }
            break;
        }
        if (i < n && text[i] == '\r')
            ++i;
        if (i < n && text[i] == '\n')
            ++i;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string tabText(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += '\t';
            const std::string& f = row[c];
            // A field that starts with a quote is quoted too; otherwise readTabText would take it
            // for a quoted field.
            if (f.find_first_of("\t\r\n") == std::string::npos && !f.starts_with('"')) {
                out += f;
                continue;
            }
            out += '"';
            for (char ch : f) {
                if (ch == '"')
                    out += '"';
                out += ch;
            }
            out += '"';
        }
        // Every row ends with LF, the last one too. readTabText takes that final LF as the row's
        // end, not as an extra empty row.
        out += '\n';
    }
    return out;
}

}  // namespace quillon::common
