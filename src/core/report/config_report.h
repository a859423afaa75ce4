#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/generators/gsdml_file_name.h"
#include "core/project/app_state.h"
#include "core/project/project.h"
#include "core/report/io_map.h"

namespace quillon::text {
class TextTable;
}

namespace quillon::report {

// A local date and time, as the report's date line shows it ("YYYY-MM-DD hh:mm:ss").
struct ReportTime {
    generators::CalendarDate date;
    int hour = 0, minute = 0, second = 0;
};

// Reads "YYYY-MM-DD hh:mm:ss" (a real date, a real time of day); anything else gives nothing.
std::optional<ReportTime> parseReportTime(std::string_view text);
std::string reportTimeText(const ReportTime& time);

// Where the I/O area map goes in the HTML: drawn inline as SVG (the file a browser opens), or
// as an <img> whose source is kMapPlaceholder, for a renderer that paints `map` itself.
enum class MapEmbedding { Svg, Placeholder };
inline constexpr const char* kMapPlaceholder = "quillon-io-map";

struct ConfigReport {
    std::string html;  // one self-contained page, inline styles only
    MapPicture map;
};

// The report of the configuration `project` (read from state.Dir_Project; the name, gateway and
// variant come from `state`): the check of
// every step file present, the communication parameters, the scan list and each row's target
// configuration, the input and output areas, the compiled image against one compiled now, the
// GSDML file name of `time`'s date, and the tables of the family's other variants whose files
// exist. Problems with a file (not well-formed, failing its check) are reported in the page;
// every text taken from a file is escaped.
ConfigReport buildConfigReport(const project::AppState& state, const project::Project& project,
                               const text::TextTable& texts, const ReportTime& time,
                               MapEmbedding embedding = MapEmbedding::Svg);

// Writes the page atomically; the path written, or the error.
common::Result<std::filesystem::path> writeHtmlReport(const std::filesystem::path& path,
                                                      const ConfigReport& report);

// The report's format by the file name's extension (ASCII case ignored).
enum class ReportFormat { Html, Pdf };
std::optional<ReportFormat> reportFormatOf(const std::filesystem::path& path);

}  // namespace quillon::report
