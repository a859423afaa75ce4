/*
 * Sets the generation time of a CANopen EDS file, checks the project's step tables, and writes the
 * EDS through writeOutput. The time comes from --time when given, otherwise from generationTime();
 * a bad --time or a failed clock lookup is a usage error. The project is loaded only after the
 * time is settled, and nothing is written if the table checks fail.
 */
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/generation_time.h"
#include "core/common/utf8_path.h"
#include "core/generators/canopen_eds.h"
#include "core/project/project.h"
#include "core/registry/step_table_checks.h"

namespace quillon::cli {

namespace {

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// "YYYY-MM-DD hh:mm", a real calendar date and a 24-hour time.
std::optional<generators::CanopenEdsTime> parseTime(const std::string& text) {
    if (text.size() != 16)
        return std::nullopt;
    const std::string shape = "0000-00-00 00:00";
    // Each '0' in shape stands for a digit and every other position must match exactly, so
    // "2024-02-30 07:05" passes this loop and is only refused by the calendar check below.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == '0' ? !digit : text[i] != shape[i])
            return std::nullopt;
    }
    generators::CanopenEdsTime t;
    t.year = std::stoi(text.substr(0, 4));
    t.month = std::stoi(text.substr(5, 2));
    t.day = std::stoi(text.substr(8, 2));
    t.hour = std::stoi(text.substr(11, 2));
    t.minute = std::stoi(text.substr(14, 2));
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Hour and minute cannot be negative because only digits got through, so only their upper
    // bounds are tested.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59)
        return std::nullopt;
    // For February of a leap year one day is added: "2024-02-29" gives 28 + 1 = 29 and is kept,
    // while "2023-02-29" gives 28 and is refused.
    const int monthDays = days[t.month - 1] + (t.month == 2 && isLeap(t.year) ? 1 : 0);
    if (t.day > monthDays)
        return std::nullopt;
    return t;
}

}  // namespace

int cmdCanopenEds(Context& ctx, const Args& args) {
    const auto target = outputTarget(ctx, args, true);
    if (!target)
        return kExitUsage;
    generators::CanopenEdsTime time;
    if (args.has("--time")) {
        const auto parsed = parseTime(args.value("--time"));
        if (!parsed)
            return usageError(ctx, args,
                              "--time must be a date and time written \"YYYY-MM-DD hh:mm\"");
        time = *parsed;
    } else if (const auto now = generationTime(); now) {
        time = now->canopenEdsTime();
    } else {
        return usageError(ctx, args, now.error().message);
    }
    if (!useProject(ctx, args))
        return kExitFailed;
    const project::Project project = project::Project::load(ctx.state.Dir_Project, ctx.texts);
    // A non-empty Status is a failure; the tables are checked before anything is written.
    if (const common::Status st =
            registry::checkStepTables(registry::TableStep::CanopenEds, project, ctx.texts))
        return fail(ctx, st->message);
    return writeOutput(ctx, *target, ctx.state.Dir_Project / generators::kCanopenEdsFileName,
                       [&](const std::filesystem::path& file) {
                           return generators::Write_CANopen_EDS(project, file, time, ctx.texts);
                       });
}

}  // namespace quillon::cli
