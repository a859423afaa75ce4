#pragma once
#include <string>

#include "core/common/result.h"
#include "core/generators/bacnet_ede.h"
#include "core/generators/canopen_eds.h"
#include "core/generators/gsdml_file_name.h"
#include "core/report/config_report.h"

namespace quillon::cli {

// The moment written into generated files (dates in file names and contents).
struct GenerationTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    generators::CalendarDate date() const { return {year, month, day}; }
    generators::EdeTime edeTime() const { return {year, month, day, hour, minute, second}; }
    generators::CanopenEdsTime canopenEdsTime() const { return {year, month, day, hour, minute}; }
    report::ReportTime reportTime() const { return {date(), hour, minute, second}; }
};

// The environment variable of reproducible builds: seconds since 1970-01-01 00:00 UTC.
inline constexpr const char* kSourceDateEpoch = "SOURCE_DATE_EPOCH";

// SOURCE_DATE_EPOCH in UTC when it is set, else the local time now. An Error (a usage error's
// reason) when it is set to anything but a whole number of seconds from 0 up to the end of the
// year 9999.
common::Result<GenerationTime> generationTime();

// The same from the variable's text (null: not set).
common::Result<GenerationTime> generationTimeFrom(const char* sourceDateEpoch);

}  // namespace quillon::cli
