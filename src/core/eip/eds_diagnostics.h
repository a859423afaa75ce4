#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::text {
class TextTable;
}

namespace quillon::eip {

// How much a finding matters: an error is what makes the reader refuse the file (no connection
// can be used) or a connection it lists (its configuration cannot be decoded); a warning is a
// fault the reader tolerates; info is what the user should know before importing.
enum class EdsSeverity { Error, Warning, Info };

// "error", "warning", "info".
std::string_view edsSeverityName(EdsSeverity severity);

// One finding of the diagnosing pass.
struct EdsDiagnostic {
    // 1-based physical line and character of the first character at fault; none when the file
    // cannot be read at all.
    std::optional<std::int64_t> line;
    std::optional<std::int64_t> column;
    EdsSeverity severity = EdsSeverity::Warning;
    std::string rule;  // stable id: lower-case words joined by "-"
    std::string message;

    bool operator==(const EdsDiagnostic&) const = default;
};

// Every finding of one EDS file, in file order, at most kMaxEdsDiagnostics (the last one then
// says that the rest is not listed; errors are kept before warnings).
struct EdsDiagnosis {
    std::vector<EdsDiagnostic> diagnostics;
    int errors = 0;
    int warnings = 0;

    bool hasError() const { return errors > 0; }
};

inline constexpr std::size_t kMaxEdsDiagnostics = 1000;

// Diagnoses the bytes of an EDS file with the reader's own line handling, field splitting and
// rules: an error is reported if and only if `quillon-cli eds` refuses the file or
// `eds-config` refuses a connection that `eds` lists. Messages come from `texts`.
EdsDiagnosis diagnoseEdsBytes(std::string bytes, const text::TextTable& texts);

// The same for the file at `path`; a file that cannot be read gives one error without a line
// (rule "file-unreadable").
EdsDiagnosis diagnoseEdsFile(const std::string& path, const text::TextTable& texts);

}  // namespace quillon::eip
