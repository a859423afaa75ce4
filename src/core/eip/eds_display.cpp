/*
 * Turns EDS contents and diagnoses into text for the user: it unquotes fields, names CIP type
 * codes, reads a configuration's units and help strings from its ParamN entries, finds the
 * "[Device]" product name and formats findings through a TextTable. parameterTexts reads the file
 * again with readEdsLines, passes every wanted member name to EdsParamsIndex::lookup and only then
 * fetches each entry with get. The two diagnosis formatters walk the findings in their stored
 * order; firstEdsErrorText stops at the first Error.
 */
#include "core/eip/eds_display.h"

#include <array>

#include "core/common/ascii_text.h"
#include "core/common/number_text.h"
#include "core/eip/eds_assembly.h"
#include "core/eip/eds_file.h"
#include "core/text/text_table.h"

namespace quillon::eip {

std::string edsUnquoted(std::string_view field) {
    const std::string_view t = common::trimmed(field);
    // A field shorter than two characters or not opening with a quote comes back only trimmed, so
    // a lone `"` stays as it is.
    if (t.size() < 2 || t.front() != '"')
        return std::string(t);
    std::string out;
    // Example: `"a""b"x` gives a"b after the doubled quote, then keeps the trailing x, so the
    // result is a"bx; with no closing quote, as in `"abc`, the loop runs to the end and gives abc.
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (t[i] == '"') {
            if (i + 1 < t.size() && t[i + 1] == '"') {
                out += '"';
                ++i;
                continue;
            }
            // Text after the closing quote stays, as the reader keeps it.
            out += t.substr(i + 1);
            break;
        }
        out += t[i];
    }
    return out;
}

std::string_view cipTypeName(std::int32_t code) {
    static constexpr std::array<std::string_view, 30> kNames = {
        "BOOL",    "SINT",         "INT",           "DINT",   "LINT",    "USINT",
        "UINT",    "UDINT",        "ULINT",         "REAL",   "LREAL",   "STIME",
        "DATE",    "TIME_OF_DAY",  "DATE_AND_TIME", "STRING", "BYTE",    "WORD",
        "DWORD",   "LWORD",        "STRING2",       "FTIME",  "LTIME",   "ITIME",
        "STRINGN", "SHORT_STRING", "TIME",          "EPATH",  "ENGUNIT", "STRINGI"};
    // The table starts at code 0xC1, so 0xC1 is BOOL and 199 (0xC7) is index 6, UINT; only codes
    // 0xC1 to 0xDE fall inside the table.
    constexpr std::int32_t kFirst = 0xC1;
    if (code < kFirst || code >= kFirst + static_cast<std::int32_t>(kNames.size()))
        return {};
    return kNames[static_cast<std::size_t>(code - kFirst)];
}

std::vector<EdsParamTexts> parameterTexts(const TTargetConfig& tc) {
    // One entry per member, padding included, so out[i] always belongs to ListParamObject[i]; the
    // early returns leave all of them empty.
    std::vector<EdsParamTexts> out(tc.ListParamObject.size());
    if (tc.FileName.empty())
        return out;
    const auto lines = readEdsLines(tc.FileName);
    if (!lines)
        return out;
    EdsParamsIndex params(*lines);
    std::vector<std::string> names;
    for (const TTC_ParamObj& p : tc.ListParamObject)
        if (!p.Empty && !p.ParamName.empty())
            names.push_back(p.ParamName);
    params.lookup(names);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const TTC_ParamObj& p = tc.ListParamObject[i];
        if (p.Empty || p.ParamName.empty())
            continue;
        const ParamEnumText entry = params.get(p.ParamName);
        // A missing or unreadable entry leaves that member's texts empty; the other members are
        // still filled.
        if (entry.unreadable || entry.Param.empty())
            continue;
        // splitEdsFields has removed the quotes already.
        const std::vector<std::string> f = splitEdsFields(entry.Param, 9);
        // The size checks accept entries that stop before the units or help field; index 7 is the
        // eighth field and index 8 the ninth.
        if (f.size() > 7)
            out[i].units = std::string(common::trimmed(f[7]));
        if (f.size() > 8)
            out[i].help = std::string(common::trimmed(f[8]));
    }
    return out;
}

std::string edsProductName(const std::vector<std::string>& lines) {
    bool inDevice = false;
    for (const std::string& line : lines) {
        const std::string_view content = edsLineContent(line);
        if (content.starts_with('[')) {
            // Every line that opens with "[" switches the flag, so only lines between a "[Device]"
            // header (any letter case) and the next header are searched.
            inDevice = common::asciiUpper(content).starts_with("[DEVICE]");
            continue;
        }
        if (!inDevice)
            continue;
        const std::size_t eq = content.find('=');
        // The key is trimmed and compared in upper case, so "prodname =" matches as well.
        if (eq == std::string_view::npos ||
            common::asciiUpper(common::trimmed(content.substr(0, eq))) != "PRODNAME")
            continue;
        const std::vector<std::string> f = splitEdsFields(content.substr(eq + 1), 1);
        // The first ProdName line in the section ends the search, even when its value is empty.
        return f.empty() ? std::string() : std::string(common::trimmed(f.front()));
    }
    return {};
}

namespace {

std::string severityText(EdsSeverity s, const text::TextTable& texts) {
    switch (s) {
        case EdsSeverity::Error:
            return texts.get(texts::Error);
        case EdsSeverity::Warning:
            return texts.get(texts::Warning);
        default:
            return texts.get(texts::Info);
    }
}

}  // namespace

std::string firstEdsErrorText(const EdsDiagnosis& diagnosis, const text::TextTable& texts) {
    for (const EdsDiagnostic& d : diagnosis.diagnostics) {
        if (d.severity != EdsSeverity::Error)
            continue;
        // A finding without a line, such as an unreadable file, is shown as its bare message.
        if (!d.line)
            return d.message;
        return text::fillTextArgs(
            texts.get(texts::TheFirstErrorIsAt),
            {std::to_string(*d.line), std::to_string(d.column.value_or(1)), d.message});
    }
    return {};
}

std::string edsDiagnosisDetails(const EdsDiagnosis& diagnosis, const text::TextTable& texts) {
    std::string out;
    for (const EdsDiagnostic& d : diagnosis.diagnostics) {
        // Lines are joined by LF, with no break after the last one.
        if (!out.empty())
            out += '\n';
        const std::string severity = severityText(d.severity, texts);
        out += d.line ? text::fillTextArgs(texts.get(texts::EdsLineMessage),
                                           {std::to_string(*d.line), severity, d.message})
                      : severity + ": " + d.message;
    }
    return out;
}

}  // namespace quillon::eip
