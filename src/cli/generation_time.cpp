/*
 * Turns SOURCE_DATE_EPOCH, or the local clock when the variable is unset, into the calendar fields
 * written into generated files. generationTime reads the variable and hands its text to
 * generationTimeFrom. That function checks the digits and converts the seconds to a UTC date and
 * time with std::chrono.
 */
#include "cli/generation_time.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/local_time.h"

namespace quillon::cli {

namespace {

// 9999-12-31 23:59:59 UTC: dates are written with four-digit years.
constexpr std::int64_t kLastSecond = 253402300799;

}  // namespace

common::Result<GenerationTime> generationTimeFrom(const char* sourceDateEpoch) {
    if (sourceDateEpoch == nullptr) {
        const std::tm local = localTimeNow();
        return GenerationTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                              local.tm_hour,        local.tm_min,     local.tm_sec};
    }
    const std::string_view text(sourceDateEpoch);
    const common::Error refused{
        std::string(kSourceDateEpoch) +
        " must be a whole number of seconds since 1970-01-01 00:00 UTC, from 0 "
        "to " +
        std::to_string(kLastSecond) + ", not \"" + std::string(text) + "\""};
    // Only digits, at most 12 of them, are accepted, so a sign, a blank or empty text is refused.
    // kLastSecond has 12 digits, so the accumulation below cannot overflow int64.
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != text.npos)
        return refused;
    std::int64_t seconds = 0;
    for (const char c : text)
        seconds = seconds * 10 + (c - '0');
    if (seconds > kLastSecond)
        return refused;

    using namespace std::chrono;
    const sys_seconds moment{std::chrono::seconds(seconds)};
    // Flooring to days splits the moment into a date and the seconds since midnight. For example,
    // 86461 gives the day 1970-01-02 and 61 s left over, so the time is 00:01:01.
    const sys_days day = floor<days>(moment);
    const year_month_day ymd(day);
    const hh_mm_ss time(moment - day);
    return GenerationTime{static_cast<int>(ymd.year()),
                          static_cast<int>(static_cast<unsigned>(ymd.month())),
                          static_cast<int>(static_cast<unsigned>(ymd.day())),
                          static_cast<int>(time.hours().count()),
                          static_cast<int>(time.minutes().count()),
                          static_cast<int>(time.seconds().count())};
}

common::Result<GenerationTime> generationTime() {
    return generationTimeFrom(std::getenv(kSourceDateEpoch));
}

}  // namespace quillon::cli
