/*
 * Formats and checks the Value cells of the data segment editor. Real values are printed with
 * to_chars and the user's decimal separator, limits inside messages as grouped numbers with two
 * decimals, and messages are filled by formatPlaceholders. checkValue parses one cell against its
 * parameter's limits. Check_Value runs that check over every parameter and stores the values only
 * when all of them pass. takeBackValues copies the edited values into the scan list's
 * configuration.
 */
#include "core/eip/data_seg_edit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/common/number_text.h"
#include "core/eip/scan_list.h"

namespace quillon::eip {

namespace {

// Locale-independent (to_chars), so a C locale set by the GUI toolkit changes nothing.
std::string toChars(double value, std::chars_format fmt, int precision) {
    // 400 characters hold any double in fixed notation with two decimals, since the largest finite
    // double has 309 digits before the point; if to_chars fails anyway, to_string is used instead.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, fmt, precision);
    if (r.ec != std::errc())
        return std::to_string(value);
    return std::string(buf, r.ptr);
}

std::string replaceDot(std::string text, const std::string& decimal) {
    // Only the first '.' is replaced, and to_chars output has at most one.
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos)
        text.replace(dot, 1, decimal);
    return text;
}

}  // namespace

std::string formatRealForUser(double value, const UserNumberFormat& format) {
    // With precision 15 in general format, 0.1 prints as "0.1" and 1e20 as "1e+20", and ','
    // replaces '.' when that is the user's separator.
    return replaceDot(toChars(value, std::chars_format::general, 15), format.decimal);
}

std::string formatGroupedTwoDecimals(double value, const UserNumberFormat& format) {
    // Infinity and NaN have no digits to group, so they come back as to_chars prints them, for
    // example "inf".
    if (!std::isfinite(value))
        return toChars(value, std::chars_format::general, 6);
    // With the default format, -1234567.891 becomes "-1234567.89", its digits "1234567" are
    // grouped as "1,234,567", and the result is "-1,234,567.89".
    std::string text = toChars(value, std::chars_format::fixed, 2);
    const bool negative = !text.empty() && text.front() == '-';
    const std::size_t dot = text.find('.');
    const std::string digits = text.substr(
        negative ? 1 : 0, (dot == std::string::npos ? text.size() : dot) - (negative ? 1 : 0));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit whose count of remaining digits is a multiple of
        // three, so "1234" gets one after the "1".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += format.group;
        grouped += digits[i];
    }
    std::string out = negative ? "-" : "";
    out += grouped;
    if (dot != std::string::npos)
        out += format.decimal + text.substr(dot + 1);
    return out;
}

std::string formatPlaceholders(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Each "%d" or "%n" takes the next argument in order; once the arguments run out, and for
        // any other '%', the text is copied unchanged.
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == 'd' || pattern[i + 1] == 'n') && next < args.size()) {
            out += args[next++];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string valueCellText(const TTC_ParamObj& p, const UserNumberFormat& format) {
    // Reals are tested before enums, so a real parameter that also has enum entries still shows
    // its number.
    if (p.isReal())
        return formatRealForUser(p.ValueReal, format);
    if (p.Enum)
        return p.GetEnumString();
    return std::to_string(p.Value);
}

namespace {

// The value of cell text `text` of parameter p (1-based `number`), or the message that refuses
// it (2415 for integers, 2416 for reals).
struct CheckedValue {
    std::int64_t integer = 0;
    double real = 0.0;
    common::Status error;
};
CheckedValue checkValue(const TTC_ParamObj& p, int number, const std::string& text,
                        const text::TextTable& texts, const UserNumberFormat& format) {
    CheckedValue out;
    // Padding returns zero values and no error, and Check_Value skips it when storing.
    if (p.Empty)
        return out;  // padding: read-only, contributes zero bytes
    const std::string row = std::to_string(number);
    if (p.isReal()) {
        // A cell left as shown keeps the exact value (the display has 15 digits only).
        std::optional<double> v = text == formatRealForUser(p.ValueReal, format)
                                      ? std::optional<double>(p.ValueReal)
                                      : parseRealText(text);
        // The test is negated so that NaN fails it just as an out-of-range value does; the message
        // shows the limits through formatGroupedTwoDecimals.
        if (!v || !(p.MinReal <= *v && *v <= p.MaxReal))
            out.error =
                common::Error{formatPlaceholders(texts.get(texts::ParamNumberDValueMustBeBetweenN),
                                                 {row, formatGroupedTwoDecimals(p.MinReal, format),
                                                  formatGroupedTwoDecimals(p.MaxReal, format)})};
        else
            out.real = *v;
    } else if (!p.Enum) {
        // Text that does not parse, or a value outside [Min, Max] inclusive, is refused with the
        // limits shown in decimal.
        const auto v = common::parseNumberText(text, common::NumberTextOptions{.wide = true});
        if (!v || *v < p.Min || *v > p.Max)
            out.error = common::Error{
                formatPlaceholders(texts.get(texts::ParamNumberDValueMustBeBetweenD),
                                   {row, std::to_string(p.Min), std::to_string(p.Max)})};
        else
            out.integer = *v;
    }
    // Enum parameters fall through with no value set and no error, because their Value was chosen
    // from the list.
    return out;
}

}  // namespace

common::Status checkParamValue(const TTC_ParamObj& p, int number, const std::string& text,
                               const text::TextTable& texts, const UserNumberFormat& format) {
    return checkValue(p, number, text, texts, format).error;
}

common::Status Check_Value(TTargetConfig& tc, const std::vector<std::string>& valueTexts,
                           const text::TextTable& texts, const UserNumberFormat& format) {
    const std::size_t n = tc.ListParamObject.size();
    std::vector<CheckedValue> values(n);
    // The first pass checks every cell and stops at the first refusal before anything is written,
    // so a failing call leaves tc unchanged.
    for (std::size_t i = 0; i < n; ++i) {
        const TTC_ParamObj& p = tc.ListParamObject[i];
        // A parameter with no cell text is checked against its displayed value, which for a real
        // leads back to ValueReal exactly.
        const std::string text = i < valueTexts.size() ? valueTexts[i] : valueCellText(p, format);
        values[i] = checkValue(p, static_cast<int>(i + 1), text, texts, format);
        if (values[i].error)
            return values[i].error;
    }
    // Values are stored only after every check has passed; enum parameters keep the Value their
    // list set.
    for (std::size_t i = 0; i < n; ++i) {
        TTC_ParamObj& p = tc.ListParamObject[i];
        if (p.Empty)
            continue;
        if (p.isReal())
            p.ValueReal = values[i].real;
        else if (!p.Enum)
            p.Value = values[i].integer;
    }
    return std::nullopt;
}

void takeBackValues(TTargetConfig& rowConfig, const TTargetConfig& edited) {
    // Only positions present in both lists are copied, so 5 parameters against 3 edited ones
    // copies 3; here, unlike in Check_Value, enum and padding entries get their Value copied too.
    const std::size_t n = std::min(rowConfig.ListParamObject.size(), edited.ListParamObject.size());
    for (std::size_t i = 0; i < n; ++i) {
        TTC_ParamObj& p = rowConfig.ListParamObject[i];
        if (p.isReal())
            p.ValueReal = edited.ListParamObject[i].ValueReal;
        else
            p.Value = edited.ListParamObject[i].Value;
    }
}

}  // namespace quillon::eip
