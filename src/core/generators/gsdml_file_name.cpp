/*
 * Builds and checks the pieces of a GSDML file name: the fixed first part, an optional user part,
 * and a last part carrying a date, which parseCompactDate can read back from its compact form.
 */
#include "core/generators/gsdml_file_name.h"

#include <cstdio>

#include "core/common/ascii_text.h"
#include "core/common/number_text.h"

namespace quillon::generators {

namespace {

bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1..12 to index kDays. parseCompactDate checks the month before calling.
int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

// Text of the user-part message.

}  // namespace

std::string gsdmlFixedLastPart(const CalendarDate& date) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "-%04d%02d%02d.xml", date.year, date.month, date.day);
    return buf;
}

std::string composeGsdmlFileName(std::string_view userPart, const CalendarDate& date) {
    std::string name(kGsdmlFixedFirstPart);
    // Blankness is judged on the trimmed text, but the untrimmed text is appended and tested for a
    // leading '_'. So "abc" becomes "_abc", "_abc" stays as it is, and "  " adds nothing.
    if (!common::trimmed(userPart).empty()) {
        if (userPart.front() != '_')
            name += '_';
        name += userPart;
    }
    name += gsdmlFixedLastPart(date);
    return name;
}

std::optional<std::string> gsdmlUserPartProblem(std::string_view userPart,
                                                const text::TextTable& texts) {
    if (common::findNonPortableCharacter(userPart) != std::string_view::npos)
        return texts.get(texts::ErrorUserPartMustNot);
    return std::nullopt;
}

std::optional<CalendarDate> parseCompactDate(std::string_view text) {
    if (text.size() != 8)
        return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    auto num = [&](std::size_t pos, std::size_t len) {
        int v = 0;
        for (std::size_t i = pos; i < pos + len; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    const CalendarDate d{num(0, 4), num(4, 2), num(6, 2)};
    // Rejects year 0, month 13 and any day past the month's end, such as the 29th of February in a
    // year that is not a leap year.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > daysInMonth(d.year, d.month))
        return std::nullopt;
    return d;
}

}  // namespace quillon::generators
