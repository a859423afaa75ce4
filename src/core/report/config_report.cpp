/*
 * Builds the configuration report as one HTML page with inline styles: a header table, then
 * checks, parameters, scan list, target configurations, area map, bank image, GSDML names and
 * other rule tables, in that order. Page accumulates the HTML string. buildConfigReport loads the
 * scan list once and derives the IoAreas from it. Those areas feed the check warnings, the area
 * tables and the map, which is returned beside the HTML and either inlined as SVG or referenced
 * through a placeholder image. Report timestamps are parsed and formatted here, and a report
 * format is chosen from a file extension.
 */
#include "core/report/config_report.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <system_error>
#include <vector>

#include "core/common/ascii_text.h"
#include "core/common/number_text.h"
#include "core/common/xml_file.h"
#include "core/eip/eds_assembly.h"
#include "core/eip/eds_file.h"
#include "core/eip/io_areas.h"
#include "core/eip/scan_list.h"
#include "core/image/bank_image.h"
#include "core/image/bank_image_decoder.h"
#include "core/params/pargen_checks.h"
#include "core/params/pargen_file.h"
#include "core/project/device_identity.h"
#include "core/registry/project_file_registry.h"
#include "core/report/html_text.h"
#include "core/report/sha256.h"
#include "core/text/text_table.h"

namespace quillon::report {

namespace {

namespace fs = std::filesystem;

// Inline styles (the page carries no style sheet, so it stays one file).
constexpr const char* kBody =
    "font-family:'DejaVu Sans',Arial,sans-serif;font-size:10pt;color:#222222;margin:24px;";
constexpr const char* kH1 = "font-size:16pt;margin:0 0 6px 0;";
constexpr const char* kH2 =
    "font-size:12pt;margin:18px 0 6px 0;padding-bottom:2px;border-bottom:1px solid #999999;";
constexpr const char* kH3 = "font-size:10pt;margin:10px 0 4px 0;";
constexpr const char* kTable = "border-collapse:collapse;margin:2px 0 6px 0;";
constexpr const char* kTh =
    "border:1px solid #bbbbbb;padding:2px 6px;background-color:#e8eef4;text-align:left;";
constexpr const char* kTd = "border:1px solid #bbbbbb;padding:2px 6px;";
constexpr const char* kKey = "border:1px solid #bbbbbb;padding:2px 6px;color:#555555;";
// Result colours: green for a passing check, bold red for a refusal or mismatch, bold amber for
// warnings the checks let pass.
constexpr const char* kOk = "color:#1a7f37;";
constexpr const char* kBad = "color:#b00020;font-weight:bold;";
constexpr const char* kWarn = "color:#9a6700;font-weight:bold;";
constexpr const char* kNote = "color:#555555;margin:2px 0 6px 0;";
constexpr const char* kSmall = "font-size:8pt;";
constexpr const char* kNoWrap = "white-space:nowrap;";

// Short name for escapeHtml, applied to plain text before it joins the page; the Page methods
// taking `html` parameters expect text already escaped.
std::string esc(std::string_view text) {
    return escapeHtml(text);
}

// Upper-case hex with a 0x prefix, so 3054 gives "0xBEE"; the longest value, "0xFFFFFFFF", needs
// 11 of the 16 bytes including the terminator.
std::string hex32(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

// Writes the page piece by piece.
class Page {
  public:
    // Appends unchanged; the caller is responsible for the markup and its escaping.
    void raw(std::string_view html) { m_html += html; }
    void h2(std::string_view label) {
        m_html += "<h2 style=\"" + std::string(kH2) + "\">" + esc(label) + "</h2>\n";
    }
    // Unlike h2, the heading text is not escaped here, so callers pass escaped or composed HTML.
    void h3(std::string_view html) {
        m_html += "<h3 style=\"" + std::string(kH3) + "\">" + std::string(html) + "</h3>\n";
    }
    void note(std::string_view html) {
        m_html += "<p style=\"" + std::string(kNote) + "\">" + std::string(html) + "</p>\n";
    }
    // `small` adds the 8pt font and `fullWidth` the 100% width. The border attributes come in
    // addition to the inline style.
    void tableOpen(bool small = false, bool fullWidth = false) {
        m_html += std::string("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"") +
                  (fullWidth ? " width=\"100%\"" : "") + " style=\"" + kTable +
                  (small ? kSmall : "") + "\">\n";
    }
    void tableClose() { m_html += "</table>\n"; }
    // A header row of fixed labels; with `nowrap` a label breaks only at its "\n".
    void headerRow(std::initializer_list<std::string_view> labels, bool nowrap = false) {
        m_html += "<tr>";
        for (auto l : labels) {
            if (!nowrap) {
                m_html += th(esc(l));
                continue;
            }
            std::string html;
            // Splits at each "\n": "Input\nstart + num" finds the break at 5, adds "Input" and
            // "<br/>", restarts at 6, finds no further break and adds "start + num".
            for (std::size_t start = 0;;) {
                const std::size_t br = l.find('\n', start);
                // When no break is left, npos as the length takes the rest of the label.
                html += esc(l.substr(start, br == std::string_view::npos ? br : br - start));
                if (br == std::string_view::npos)
                    break;
                html += "<br/>";
                start = br + 1;
            }
            m_html += th(html, kNoWrap);
        }
        m_html += "</tr>\n";
    }
    // A row of cells already written as HTML; `nowrap` keeps each cell on one line (addresses
    // and numbers that a narrow column would break in two).
    void row(const std::vector<std::string>& cellsHtml, bool nowrap = false) {
        m_html += "<tr>";
        // The nowrap style is added to each cell of the row, not to the row element.
        for (const auto& c : cellsHtml)
            m_html += nowrap ? td(c, 1, kNoWrap) : td(c);
        m_html += "</tr>\n";
    }
    // A label and a value (HTML).
    void field(std::string_view label, std::string_view valueHtml) {
        // The label is escaped and shown in the grey key style; the value goes in unescaped.
        m_html += "<tr><td style=\"" + std::string(kKey) + "\">" + esc(label) + "</td>" +
                  td(valueHtml) + "</tr>\n";
    }
    static std::string th(std::string_view html, std::string_view extra = {}) {
        return "<th style=\"" + std::string(kTh) + std::string(extra) + "\">" + std::string(html) +
               "</th>";
    }
    static std::string td(std::string_view html, int span = 1, std::string_view extra = {}) {
        std::string s = "<td style=\"" + std::string(kTd) + std::string(extra) + "\"";
        // colspan is written only for spans above one, so ordinary cells carry no attribute.
        if (span > 1)
            s += " colspan=\"" + std::to_string(span) + "\"";
        return s + ">" + std::string(html) + "</td>";
    }
    // Returns a reference so buildConfigReport can move the finished string out rather than copy
    // it.
    std::string& html() { return m_html; }

  private:
    std::string m_html;
};

std::string ok(std::string_view text) {
    return "<span style=\"" + std::string(kOk) + "\">" + esc(text) + "</span>";
}
std::string bad(std::string_view text) {
    return "<span style=\"" + std::string(kBad) + "\">" + esc(text) + "</span>";
}

// A byte list as stored, with a blank after each comma so a long one wraps.
std::string byteListHtml(std::string_view stored) {
    std::string out;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        out += stored[i];
        if (stored[i] == ',' && i + 1 < stored.size() && stored[i + 1] != ' ')
            out += ' ';
    }
    return esc(out);
}

std::string warn(std::string_view text) {
    return "<span style=\"" + std::string(kWarn) + "\">" + esc(text) + "</span>";
}

std::string yesNo(bool v) {
    return v ? "yes" : "no";
}

// The error_code overload makes a missing or unreadable path give false instead of throwing.
bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// --- sections ---------------------------------------------------------------------------

std::string rowList(const std::vector<int>& rows) {
    // Comma-separated row numbers, e.g. {3, 7} gives "3, 7"; an empty list gives "".
    std::string s;
    for (const int r : rows)
        s += (s.empty() ? "" : ", ") + std::to_string(r);
    return s;
}

// What the area map flags, as warnings of the scan-list file: the check lets such rows pass.
std::vector<std::string> areaWarnings(const eip::IoAreas& areas) {
    std::vector<std::string> out;
    // Lane 0 is the input area, lane 1 the output area; a range prints inclusively up to end() -
    // 1, and one row can produce both an overlap and an overrun warning.
    for (int lane = 0; lane < 2; ++lane) {
        const eip::IoArea& a = lane == 0 ? areas.input : areas.output;
        const char* name = lane == 0 ? "input" : "output";
        for (const eip::IoRange& r : a.ranges) {
            if (!r.overlapsWith.empty())
                out.push_back("warning: row " + std::to_string(r.row) + ", " + name + " bytes " +
                              std::to_string(r.start) + " to " + std::to_string(r.end() - 1) +
                              " overlap row " + rowList(r.overlapsWith));
            if (r.overruns)
                out.push_back("warning: row " + std::to_string(r.row) + ", " + name +
                              " bytes run past the last byte (" + std::to_string(a.size - 1) + ")");
        }
    }
    return out;
}

void checksSection(Page& page, const project::AppState& state, const project::Project& project,
                   const text::TextTable& texts, const eip::IoAreas& areas) {
    page.h2("Checks");
    page.tableOpen();
    page.headerRow({"File", "Result"});
    int listed = 0;
    for (const registry::ProjectFileEntry& e : registry::projectFileRegistry()) {
        const common::XmlFile& file = project.file(e.id);
        // The never-saved warning is tested before the file-exists test, so it can appear even
        // when ParGen.xml is absent and is not counted in `listed`.
        if (e.id == project::StepFile::ParGen)
            if (const auto w = params::parGenNeverSavedWarning(file, texts))
                page.row({esc(e.fileName), warn("warning: " + *w)});
        if (!file.isRegularFile())
            continue;
        ++listed;
        std::string result;
        // An entry without a check function is still listed, as saved but unchecked.
        if (!e.check)
            result = esc("saved; this build has no check for it");
        else if (const common::Status st = e.check(project, texts))
            result = bad(st->message);
        else
            result = ok("OK");
        page.row({esc(e.fileName), result});
        std::vector<std::string> warnings;
        // Only ParGen.xml (station name for this variant) and the scan-list file (area overlaps
        // and overruns) add warning rows.
        if (e.id == project::StepFile::ParGen) {
            if (const auto w = params::parGenStationNameWarningFor(file, texts, state.variant))
                warnings.push_back("warning: " + *w);
        } else if (e.id == project::StepFile::EtherNetIP_Master_Rules) {
            warnings = areaWarnings(areas);
        }
        for (const std::string& w : warnings)
            page.row({esc(e.fileName), warn(w)});
    }
    // A single placeholder row keeps the table from being empty when nothing was saved.
    if (listed == 0)
        page.row({esc("(none)"), esc("no step file has been saved yet")});
    page.tableClose();
    page.note("Step files that are not listed have not been saved in this configuration.");
}

std::string octets(const params::OctetTexts& o) {
    // Joins the four stored octet texts with dots as they are, without reformatting them.
    return esc(o[0] + "." + o[1] + "." + o[2] + "." + o[3]);
}

void parametersSection(Page& page, const project::Project& project) {
    page.h2("Communication parameters");
    const auto stored = params::storedParGen(project.file(project::StepFile::ParGen));
    // An error result means the file could not be read and the section stops; a successful but
    // empty result means the file was never saved and the default ParGen values are shown.
    if (!stored) {
        page.note(bad(stored.error().message));
        return;
    }
    if (!*stored)
        page.note(
            esc(std::string(params::kParGenFileName) +
                " has not been saved: these are the values a new configuration starts with."));
    const params::ParGen values = *stored ? (*stored)->values : params::ParGen{};
    const params::IpSide& m = values.EtherNetIP_Master;
    const params::IpSide& p = values.PROFINET;
    page.tableOpen();
    page.headerRow({"", "EtherNet/IP Master", "PROFINET"});
    page.row({esc("IP address"), octets(m.IP), octets(p.IP)});
    page.row({esc("Subnet mask"), octets(m.SM), octets(p.SM)});
    page.row({esc("Default gateway"), octets(m.GAT), octets(p.GAT)});
    page.row({esc("Gateway used"), esc(yesNo(m.EN_GAT)), esc(yesNo(p.EN_GAT))});
    // The ports are fixed constants, not values read from the file.
    page.row({esc("Port"), esc(params::kEtherNetIPMasterPort), esc(params::kProfinetPort)});
    // PROFINET-only settings leave the EtherNet/IP Master column empty.
    page.row({esc("Name of station"), "", esc(values.PROFINET_NAME_STA)});
    page.row({esc("Single module"), "", esc(yesNo(values.PROFINET_Create_Single_Module))});
    page.row({esc("Diagnostic"), "", esc(yesNo(values.PROFINET_ENABLE_DIAGNOSTIC))});
    page.tableClose();
}

std::string onOff(const eip::ScanList& list, int row, int col) {
    // A cell counts as "on" when isFlagSet accepts it under the TrimUpper rule; any other content
    // shows "off".
    return common::isFlagSet(list.cell(row, col), common::FlagRule::TrimUpper) ? "on" : "off";
}

std::string startNum(const eip::ScanList& list, int row, int startCol, int numCol) {
    return esc(list.cell(row, startCol)) + " + " + esc(list.cell(row, numCol));
}

void scanListSection(Page& page, const eip::ScanList& list, int rows) {
    using namespace eip;
    page.h2("Scan list");
    // Rows are numbered from 1, so zero used rows gives a note in place of the table.
    if (rows == 0) {
        page.note("The scan list has no rows.");
        return;
    }
    page.tableOpen(true, true);
    // Seven columns fit an A4 page with their values on one line each; the connection's other
    // values go to the detail line below.
    page.headerRow({"Row", "Enable", "IP address", "Mnemonic", "Input\nstart + num",
                    "Output\nstart + num", "Time poll\n(ms)"},
                   true);
    // Each scan-list row becomes two table rows: the seven-column summary and a detail row.
    for (int r = 1; r <= rows; ++r) {
        const auto c = [&](int col) { return esc(list.cell(r, col)); };
        page.row({std::to_string(r), esc(onOff(list, r, kColEnable)), c(kColIpAddress),
                  c(kColMnemonic), startNum(list, r, kColStartInput, kColNumInput),
                  startNum(list, r, kColStartOutput, kColNumOutput), c(kColTimePoll)},
                 true);
        std::string detail =
            "T\u2192O instance / point: " + c(kColInstanceTO) + " / " + c(kColConnPointTO) +
            "; O\u2192T instance / point: " + c(kColInstanceOT) + " / " + c(kColConnPointOT) +
            "; header T\u2192O / O\u2192T: " + c(kColDimHeaderTO) + " / " + c(kColDimHeaderOT) +
            "; reset data: " + c(kColResetData);
        detail += "<br/>Electronic key (" + esc(onOff(list, r, kColEnableKey)) +
                  "): " + byteListHtml(list.cell(r, kColElectronicKey));
        detail += "<br/>Data segment (" + esc(onOff(list, r, kColEnableDataSegment)) +
                  "): " + byteListHtml(list.cell(r, kColDataSegment));
        // An empty first cell plus a cell spanning six columns keeps the detail row aligned under
        // the seven header columns.
        page.raw("<tr>" + Page::td("") + Page::td(detail, 6) + "</tr>\n");
    }
    page.tableClose();
}

// The unit texts of an EDS file's parameters (field 8 of a ParamN entry), by parameter name;
// nothing when the file cannot be read.
std::optional<std::vector<std::string>> edsUnits(const eip::TTargetConfig& tc) {
    // A file that cannot be read yields nothing, and the caller then shows every unit as empty.
    const auto lines = eip::readEdsLines(tc.FileName);
    if (!lines)
        return std::nullopt;
    eip::EdsParamsIndex index(*lines);
    std::vector<std::string> names;
    for (const auto& p : tc.ListParamObject)
        if (!p.Empty && !p.ParamName.empty())
            names.push_back(p.ParamName);
    // All names are looked up in one call before any get, so the file's entries are searched
    // together.
    index.lookup(names);
    std::vector<std::string> units;
    // The result runs parallel to ListParamObject, one entry per parameter and an empty unit for
    // padding, unnamed or unreadable ones, so index k always matches.
    for (const auto& p : tc.ListParamObject) {
        std::string unit;
        if (!p.Empty && !p.ParamName.empty()) {
            const eip::ParamEnumText text = index.get(p.ParamName);
            if (!text.unreadable) {
                const auto f = eip::splitEdsFields(text.Param, 12);
                // f[7] is the eighth field; an entry with fewer fields keeps the unit empty.
                if (f.size() > 7)
                    unit = std::string(common::trimmed(f[7]));
            }
        }
        units.push_back(std::move(unit));
    }
    return units;
}

std::string enumText(const eip::TTC_ParamObj& p, std::int64_t value) {
    // The first enum entry whose value matches adds its description, e.g. 2 with an entry (2,
    // "Auto") gives "2 (Auto)"; without a match only the number is shown.
    std::string s = std::to_string(value);
    for (const auto& e : p.ListEnum)
        if (e.Value == value)
            return s + " (" + e.Description + ")";
    return s;
}

void targetConfigsSection(Page& page, const eip::ScanList& list, int rows) {
    // The section heading is written before the first row that has a target configuration, so a
    // scan list without any gives no section.
    bool any = false;
    for (int r = 1; r <= rows; ++r) {
        const auto& tc = list.targetConf(r);
        if (!tc)
            continue;
        if (!any)
            page.h2("Configuration parameters");
        any = true;
        page.h3("Row " + std::to_string(r) + ": " + esc(list.cell(r, eip::kColIpAddress)) + " " +
                esc(list.cell(r, eip::kColMnemonic)));
        page.note("EDS file " + esc(tc->FileName) + ", assembly " + esc(tc->Format) + " (" +
                  esc(tc->AO_Name) + "), " + esc(tc->Size) + " bytes");
        const auto units = edsUnits(*tc);
        page.tableOpen(true);
        page.headerRow({"Member", "Name", "Value", "Default", "Range", "Unit"});
        for (std::size_t k = 0; k < tc->ListParamObject.size(); ++k) {
            const eip::TTC_ParamObj& p = tc->ListParamObject[k];
            // When the EDS could not be read every unit is empty and a note follows the table.
            const std::string unit = units ? (*units)[k] : "";
            // Padding entries show their bit size and no value, default, range or unit.
            if (p.Empty) {
                page.row({esc(p.ParamName.empty() ? "(padding)" : p.ParamName),
                          esc("(padding, " + p.BitSize + " bits)"), "", "", "", ""});
                continue;
            }
            std::string value, def, range;
            // Real parameters use their real fields and formatRealText; other types use the
            // integer fields, with enum descriptions when Enum is set.
            if (p.isReal()) {
                value = eip::formatRealText(p.ValueReal);
                def = eip::formatRealText(p.DefaultReal);
                range =
                    eip::formatRealText(p.MinReal) + " \u2013 " + eip::formatRealText(p.MaxReal);
            } else {
                value = p.Enum ? enumText(p, p.Value) : std::to_string(p.Value);
                def = p.Enum ? enumText(p, p.Default) : std::to_string(p.Default);
                range = std::to_string(p.Min) + " \u2013 " + std::to_string(p.Max);
            }
            page.row({esc(p.ParamName), esc(p.Name), esc(value), esc(def), esc(range), esc(unit)});
        }
        page.tableClose();
        if (!units)
            page.note("The EDS file cannot be read here, so units are not shown.");
    }
}

void areasSection(Page& page, const eip::IoAreas& areas, const MapPicture& map,
                  MapEmbedding embedding) {
    page.h2("Input and output areas");
    // With Svg the map is inlined; otherwise an img pointing at kMapPlaceholder carries the map's
    // width and height truncated to int.
    if (embedding == MapEmbedding::Svg)
        page.raw("<div>" + mapSvg(map) + "</div>\n");
    else
        page.raw("<p><img src=\"" + std::string(kMapPlaceholder) + "\" width=\"" +
                 std::to_string(static_cast<int>(map.width)) + "\" height=\"" +
                 std::to_string(static_cast<int>(map.height)) + "\" alt=\"\"/></p>\n");
    page.tableOpen();
    page.headerRow({"Area", "Bytes given to rows", "Size", "Rows"});
    for (int lane = 0; lane < 2; ++lane) {
        const eip::IoArea& a = lane == 0 ? areas.input : areas.output;
        const std::int64_t used = usedBytes(a);
        // A total above the area's size is shown in bold red.
        page.row({lane == 0 ? "Input" : "Output",
                  used > a.size ? bad(std::to_string(used)) : std::to_string(used),
                  std::to_string(a.size), std::to_string(a.ranges.size())});
    }
    page.tableClose();
    page.tableOpen(true);
    page.headerRow({"Row", "Area", "First byte", "Last byte", "Bytes", "Remark"});
    // Ranges are listed input lane first, then output, each in the order the area holds them.
    for (int lane = 0; lane < 2; ++lane) {
        const eip::IoArea& a = lane == 0 ? areas.input : areas.output;
        for (const eip::IoRange& r : a.ranges) {
            std::string remark;
            if (!r.overlapsWith.empty())
                remark = "overlaps row " + rowList(r.overlapsWith);
            // A range both overlapping and overrunning gets both remarks, joined by "; ".
            if (r.overruns)
                remark += std::string(remark.empty() ? "" : "; ") + "runs past the last byte (" +
                          std::to_string(a.size - 1) + ")";
            page.row({std::to_string(r.row), lane == 0 ? "Input" : "Output",
                      std::to_string(r.start), std::to_string(r.end() - 1), std::to_string(r.count),
                      remark.empty() ? "" : bad(remark)});
        }
    }
    page.tableClose();
}

// The newest modification time of the files the image is compiled from.
std::optional<fs::file_time_type> newestSource(const project::Project& project,
                                               std::string& newestName) {
    // Only ParGen.xml and the scan-list file are compared; a file whose time cannot be read is
    // skipped, and the result stays empty when neither can be read.
    std::optional<fs::file_time_type> newest;
    for (const project::StepFile id :
         {project::StepFile::ParGen, project::StepFile::EtherNetIP_Master_Rules}) {
        const fs::path& p = project.file(id).path();
        std::error_code ec;
        const auto t = fs::last_write_time(p, ec);
        // newestName is updated only alongside `newest`, so it always names the file whose time
        // was returned.
        if (!ec && (!newest || t > *newest)) {
            newest = t;
            newestName = p.filename().string();
        }
    }
    return newest;
}

void imageSection(Page& page, const project::Project& project) {
    page.h2("Configuration image");
    // A missing bank file ends the section after one note, before any read or decode is attempted.
    const fs::path bank = project::bankFilePath(project.folder());
    const std::string name = std::string(project::kBankFolder) + "/" + project::kBankFileName;
    if (!isFile(bank)) {
        page.note(esc(name + " does not exist: the configuration has not been compiled."));
        return;
    }
    const auto bytes = common::readWholeFile(bank);
    if (!bytes) {
        page.note(bad(bytes.error().message));
        return;
    }
    // The file's chars are viewed as bytes without copying; the span lives only as long as
    // `bytes`.
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                             bytes->size());
    page.tableOpen();
    page.field("File", esc(name));
    page.field("Size", std::to_string(data.size()) + " bytes");
    const auto decoded = image::decodeBankImage(data);
    // A decode failure replaces the checksum line; otherwise the stored checksum is shown with
    // whether it matches the computed one, followed by each decoded problem.
    if (!decoded) {
        page.field("Checksum", bad(decoded.error().message));
    } else {
        page.field("Stored checksum",
                   hex32(decoded->checksumStored) + " " +
                       (decoded->checksumOk()
                            ? ok("(holds)")
                            : bad("(wrong, computed " + hex32(decoded->checksumComputed) + ")")));
        for (const auto& problem : decoded->problems)
            page.field("Problem", bad(problem));
    }
    page.field("SHA-256", "<code>" + sha256Hex(data) + "</code>");

    std::string newestName;
    std::error_code ec;
    const auto bankTime = fs::last_write_time(bank, ec);
    const auto newest = newestSource(project, newestName);
    // Age is shown only when both times are known; equal times count as not older.
    if (!ec && newest)
        page.field("Age", *newest > bankTime ? bad("older than " + newestName)
                                             : ok("not older than the project files"));

    // Compiles the image again from the current project and compares it byte for byte with the
    // stored file.
    const auto now = image::Build_Bank_Image(project);
    if (!now)
        page.field("Compiled now", bad("cannot compile: " + now.error().message));
    else if (now->size() == data.size() && std::equal(now->begin(), now->end(), data.begin()))
        page.field("Compiled now", ok("byte-identical to this file"));
    else {
        std::size_t k = 0;
        // Stops at the first difference or at the shorter length: a 100-byte compile whose first
        // 96 bytes equal a 96-byte file reports byte 96.
        while (k < now->size() && k < data.size() && (*now)[k] == data[k])
            ++k;
        page.field("Compiled now",
                   bad("differs from this file (first at byte " + std::to_string(k) + ", " +
                       std::to_string(now->size()) + " bytes compiled now)"));
    }
    page.tableClose();
}

// The GSDML step names its file after the user part typed in its window, which is not kept:
// the report gives the name's pattern and the GSDML files already in the configuration folder.
void gsdmlSection(Page& page, const project::AppState& state, const ReportTime& time) {
    page.h2("PROFINET device description");
    page.tableOpen();
    page.field("GSDML file name", esc(std::string(generators::kGsdmlFixedFirstPart) +
                                      "_<user part>" + generators::gsdmlFixedLastPart(time.date)));
    page.field("Without a user part", esc(generators::composeGsdmlFileName("", time.date)));
    std::vector<std::string> present;
    std::error_code ec;
    // With the error_code form a directory error ends the loop, keeping whatever names were
    // already collected.
    for (fs::directory_iterator it(state.Dir_Project, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(generators::kGsdmlFixedFirstPart) &&
            common::asciiLower(name).ends_with(".xml"))
            present.push_back(name);
    }
    std::sort(present.begin(), present.end());
    std::string list;
    for (const std::string& name : present)
        list += (list.empty() ? "" : "<br/>") + esc(name);
    page.field("In the configuration folder", present.empty() ? esc("none") : list);
    page.tableClose();
    page.note(
        "The GSDML step composes the name on the day it runs, from the user part typed in "
        "its window; files saved elsewhere are not listed.");
}

// The rule tables of the family's other variants, for each file that exists.
void otherTablesSection(Page& page, const project::Project& project, const text::TextTable& texts) {
    bool any = false;
    for (const registry::ProjectFileEntry& e : registry::projectFileRegistry()) {
        const common::FileSchema* file = e.ruleFile();
        if (!file)
            continue;
        const common::XmlFile& source = project.file(e.id);
        if (!source.isRegularFile())
            continue;
        if (!any)
            page.h2("Other tables");
        any = true;
        // The unique_ptrs give each RuleTable a fixed address, so the raw pointers handed to
        // loadRuleFile in schema order stay valid as the vector grows.
        std::vector<std::unique_ptr<common::RuleTable>> tables;
        std::vector<common::RuleTable*> ptrs;
        for (const common::TableSchema* schema : file->tables) {
            tables.push_back(std::make_unique<common::RuleTable>(*schema));
            ptrs.push_back(tables.back().get());
        }
        page.h3(esc(e.fileName));
        const auto loaded = common::loadRuleFile(source, *file, ptrs);
        if (!loaded) {
            page.note(bad(loaded.error().message));
            // A file that fails to load gets its error note and the section moves on to the next
            // file.
            continue;
        }
        if (loaded->totalSurplus() > 0)
            page.note(
                bad(common::surplusRowsMessage(source.path(), loaded->totalSurplus(), texts)));
        for (const auto& table : tables) {
            const common::TableSchema& schema = table->schema();
            // The section name is shown only when a file holds more than one table.
            if (tables.size() > 1)
                page.note(esc(schema.sectionName));
            const int rows = table->usedRowCount();
            if (rows == 0) {
                page.note("No rows.");
                continue;
            }
            page.tableOpen(true);
            // Column 0 is shown under the number header and filled with the row number, not with
            // its cell.
            std::string header = "<tr>" + Page::th(esc(texts.get(schema.numberHeaderText)));
            for (int c = 1; c < schema.columnCount(); ++c)
                if (!schema.column(c).hidden)
                    header += Page::th(esc(texts.get(schema.column(c).headerText)));
            page.raw(header + "</tr>\n");
            for (int r = 1; r <= rows; ++r) {
                std::vector<std::string> cells{std::to_string(r)};
                for (int c = 1; c < schema.columnCount(); ++c)
                    if (!schema.column(c).hidden)
                        cells.push_back(esc(table->cell(r, c)));
                page.row(cells);
            }
            page.tableClose();
        }
    }
}

bool isDigits(std::string_view s) {
    // An empty string is not digits, so an empty date or time field is refused.
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<ReportTime> parseReportTime(std::string_view text) {
    // YYYY-MM-DD hh:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const std::string_view parts[] = {text.substr(0, 4),  text.substr(5, 2),  text.substr(8, 2),
                                      text.substr(11, 2), text.substr(14, 2), text.substr(17, 2)};
    for (const auto p : parts)
        if (!isDigits(p))
            return std::nullopt;
    // Year, month and day are joined into eight digits for parseCompactDate, which decides whether
    // the date is valid.
    const std::string compact =
        std::string(parts[0]) + std::string(parts[1]) + std::string(parts[2]);
    const auto date = generators::parseCompactDate(compact);
    if (!date)
        return std::nullopt;
    // stoi cannot fail here, since each part is two checked digits; only the upper bounds of the
    // time need testing, as digits cannot be negative.
    ReportTime t{*date, std::stoi(std::string(parts[3])), std::stoi(std::string(parts[4])),
                 std::stoi(std::string(parts[5]))};
    if (t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

std::string reportTimeText(const ReportTime& t) {
    // Writes the same layout that parseReportTime accepts, zero-padded.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.date.year, t.date.month,
                  t.date.day, t.hour, t.minute, t.second);
    return buf;
}

ConfigReport buildConfigReport(const project::AppState& state, const project::Project& project,
                               const text::TextTable& texts, const ReportTime& time,
                               MapEmbedding embedding) {
    ConfigReport report;
    Page page;
    const std::string title = "Configuration report: " + state.Name_Project;
    page.raw("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>" +
             esc(title) + "</title>\n</head>\n<body style=\"" + kBody + "\">\n");
    page.raw("<h1 style=\"" + std::string(kH1) + "\">" + esc(title) + "</h1>\n");
    page.tableOpen();
    page.field("Configuration", esc(state.Name_Project));
    page.field("Folder", esc(state.Dir_Project.string()));
    page.field("Date", esc(reportTimeText(time)));
    page.field("Program", esc("Quillon " + std::string(project::kSoftwareVersion)));
    page.field("Gateway", esc(state.SW_Code + " " + state.SW_Desc));
    page.tableClose();

    // The scan list is loaded once; its cells feed both the area computation and the scan-list
    // sections.
    eip::ScanList list;
    const auto loaded =
        eip::loadScanList(project.file(project::StepFile::EtherNetIP_Master_Rules), list);
    // The areas are computed whatever the load result, so the checks and the area section still
    // run after a failed load.
    const eip::IoAreas areas =
        eip::computeIoAreas([&list](int r, int c) -> std::string_view { return list.cell(r, c); });

    checksSection(page, state, project, texts, areas);
    parametersSection(page, project);

    int rows = 0;
    // Three cases: a load error, a file not yet saved (both heading plus note), or the saved list
    // with its notice and target configurations.
    if (!loaded) {
        page.h2("Scan list");
        page.note(bad(loaded.error().message));
    } else {
        rows = list.usedRowCount();
        if (!loaded->fileFound) {
            page.h2("Scan list");
            page.note(esc(std::string(eip::kScanListFileName) + " has not been saved."));
        } else {
            scanListSection(page, list, rows);
            if (!loaded->notice.empty())
                page.note(bad(loaded->notice));
            targetConfigsSection(page, list, rows);
        }
    }
    // The map is kept in the report as well as embedded, since areasSection inlines it only in the
    // Svg embedding.
    report.map = drawIoMap(areas);
    areasSection(page, areas, report.map, embedding);

    imageSection(page, project);
    gsdmlSection(page, state, time);
    otherTablesSection(page, project, texts);
    page.raw("</body>\n</html>\n");
    report.html = std::move(page.html());
    return report;
}

common::Result<fs::path> writeHtmlReport(const fs::path& path, const ConfigReport& report) {
    // A failed atomic write returns its error; success returns the path written.
    if (const common::Status st = common::writeFileAtomically(path, report.html))
        return *st;
    return path;
}

std::optional<ReportFormat> reportFormatOf(const fs::path& path) {
    // The extension is compared in lower case, so ".HTM" and ".Pdf" are recognised; any other
    // gives nothing.
    const std::string ext = common::asciiLower(path.extension().string());
    if (ext == ".html" || ext == ".htm")
        return ReportFormat::Html;
    if (ext == ".pdf")
        return ReportFormat::Pdf;
    return std::nullopt;
}

}  // namespace quillon::report
