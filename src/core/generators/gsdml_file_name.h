#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/text/text_table.h"

namespace quillon::generators {

// A local calendar date (the file name carries the date the tool started).
struct CalendarDate {
    int year = 2000;
    int month = 1;
    int day = 1;
};

// The fixed first part of every GSDML file name of this device.
inline constexpr std::string_view kGsdmlFixedFirstPart = "GSDML-V2.31-Korvane-HD31413";

// The fixed last part: "-" + YYYYMMDD + ".xml".
std::string gsdmlFixedLastPart(const CalendarDate& date);

// The file name from the user part: the user part is left out when it is blank, and joined with
// "_" unless it already begins with one.
std::string composeGsdmlFileName(std::string_view userPart, const CalendarDate& date);

// A user part that cannot stand in a portable file name (path separators, characters that
// the engineering tools' file systems refuse, control characters) gives the message to show.
std::optional<std::string> gsdmlUserPartProblem(std::string_view userPart,
                                                const text::TextTable& texts);

// Reads "YYYYMMDD" (a real calendar date); anything else gives nothing.
std::optional<CalendarDate> parseCompactDate(std::string_view text);

}  // namespace quillon::generators
