#pragma once
#include <filesystem>

#include "core/common/result.h"
#include "core/report/config_report.h"

namespace quillon::report {

// Writes the report as an A4 PDF through Qt's PDF writer: the page built with
// MapEmbedding::Placeholder, laid out by Qt's rich text, with the I/O area map painted from
// the core's shapes as vector graphics (its labels stay text). Written atomically. Needs a
// QGuiApplication.
common::Result<std::filesystem::path> writePdfReport(const std::filesystem::path& path,
                                                     const ConfigReport& report);

// The same for a program without a user interface of its own (the command line): sets
// QT_QPA_PLATFORM to "offscreen" when it is unset and runs a QGuiApplication for the
// duration of the call when none exists.
common::Result<std::filesystem::path> writePdfReportHeadless(const std::filesystem::path& path,
                                                             const ConfigReport& report);

}  // namespace quillon::report
