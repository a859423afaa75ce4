#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/text/text_table.h"

namespace quillon::common {

// Comma-separated values as spreadsheets exchange them (RFC 4180), read and written without
// losing a character: every field is kept exactly, blanks and quotes included.

// One record: its fields and the physical line it starts on (1-based; the header is line 1).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

struct CsvDocument {
    char separator = ',';
    std::vector<CsvRecord> records;  // the header first
};

// Reads UTF-8 text with or without a byte-order mark, lines ended by CRLF or LF. The separator
// is the first "," or ";" outside quotes on the first line ("," when it holds neither). Empty
// lines are dropped only at the end of the file. Refused, naming `source` and the line: bytes
// that are not UTF-8, a quoted field left open (the line where it begins), a quote inside an
// unquoted field, text after a closing quote, a carriage return outside quotes that does not
// end a line, a record with more or fewer fields than the header, an empty file.
Result<CsvDocument> readCsv(std::string_view bytes, std::string_view source,
                            const text::TextTable& texts = text::englishTexts());

// A field quoted when it holds a comma, quote, semicolon, CR or LF, its quotes doubled.
std::string csvField(std::string_view text, char separator = ',');
// The fields joined by `separator` (each through csvField), without a line end.
std::string csvLine(const std::vector<std::string>& fields, char separator = ',');
// A whole file: UTF-8 byte-order mark, then every line ended by CRLF.
std::string csvFile(const std::vector<std::vector<std::string>>& lines);

// Text as spreadsheets put it on the clipboard: fields separated by tabs, rows by line ends
// (CRLF or LF; a last line end is optional). A field in quotes may hold tabs, line ends and
// doubled quotes. Never fails: a quote that does not open a well-formed quoted field is read
// as text.
std::vector<std::vector<std::string>> readTabText(std::string_view text);
// The rows as tab-separated text, each ended by "\n"; a field holding a tab or a line end, or
// starting with a quote, is quoted so that readTabText gives it back unchanged.
std::string tabText(const std::vector<std::vector<std::string>>& rows);

}  // namespace quillon::common
