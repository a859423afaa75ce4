/*
 * Imports one EDS connection into a row of a scan list and fills in the row's numeric cells. The
 * importEdsConnection overloads pick the first free row, while importEdsConnectionIntoRow takes
 * the row it is given; all three go through importIntoRow. importIntoRow writes the
 * connection-point cells and then, when the connection has a configuration format, decodes the
 * target configuration into the row. Sizes and the poll time come from the connection's fields, or
 * from the ParamN and Assembly entries through EdsParamsIndex. fillConnectionCells writes only to
 * blank cells, and prefillImportedRow uses an outcome's row to add cells derived from the file.
 */
#include "core/eip/eds_import.h"

#include <filesystem>
#include <system_error>

#include "core/common/ascii_text.h"
#include "core/common/number_text.h"
#include "core/common/utf8_path.h"
#include "core/eip/eds_assembly.h"
#include "core/eip/eds_display.h"
#include "core/eip/eds_file.h"

namespace quillon::eip {

int firstFreeScanRow(const ScanList& list) {
    // Rows count from 1. A row is free when its IP address and T->O instance cells are both blank;
    // 0 means the list is full, and importIntoRow rejects that row through its range check.
    for (int row = 1; row <= kScanListRows; ++row)
        if (common::trimmed(list.cell(row, kColIpAddress)).empty() &&
            common::trimmed(list.cell(row, kColInstanceTO)).empty())
            return row;
    return 0;
}

namespace {

// The import into `row`; `text` is the file already read, or null to read it again.
EdsImportOutcome importIntoRow(ScanList& list, int row, const std::string& edsPath,
                               const EdsText* text, const EdsDeviceIdentity& device,
                               const TConnData& connection, char decimalSeparator) {
    EdsImportOutcome out;
    // Rows out of range return the outcome with its row left unset and no cell touched.
    if (row < 1 || row > kScanListRows)
        return out;
    out.row = row;
    // The selection grid's texts, so "Default" arrives as the text "Default".
    const auto grid = connectionGridRow(connection);
    list.setCell(row, kColInstanceOT, grid[3]);
    list.setCell(row, kColConnPointOT, grid[4]);
    list.setCell(row, kColInstanceTO, grid[5]);
    list.setCell(row, kColConnPointTO, grid[6]);
    list.setCell(row, kColDimHeaderTO, grid[8]);
    list.setCell(row, kColDimHeaderOT, grid[7]);
    // An all-zero identity leaves the earlier electronic key cell as it was.
    if (!device.allZero())
        list.setCell(row, kColElectronicKey, electronicKeyText(device));
    // The data segment and configuration are cleared first, so a failed or format-less import
    // leaves no configuration from an earlier import into this row.
    list.setCell(row, kColDataSegment, std::string());
    list.targetConf(row).reset();

    // A connection without a configuration format ends here with no error.
    if (connection.TargetConfFormat.empty())
        return out;

    TTargetConfig tc;
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(common::pathFromUtf8(edsPath), ec);
    // When the absolute path cannot be formed, the path is stored as given.
    tc.FileName = ec ? edsPath : common::pathToUtf8(full.lexically_normal());
    tc.Size = connection.TargetConfSize;
    tc.Format = connection.TargetConfFormat;
    // A set status is a failure; a non-null text lets the decoder reuse the scan that was already
    // done.
    common::Status s = text ? DecodeTargetConf(tc, *text, decimalSeparator)
                            : DecodeTargetConf(tc, decimalSeparator);
    // The fit check runs only after decoding succeeded.
    if (!s)
        s = checkConfigFits(tc, connection.ConnIndex);
    if (s) {
        const std::string name = common::pathToUtf8(common::pathFromUtf8(edsPath).filename());
        // The reader's message usually names the file already.
        out.error = s->message.find(name) == std::string::npos
                        ? common::Error{name + ": " + s->message}
                        : *s;
        return out;
    }
    list.setCell(row, kColDataSegment, tc.GetConfigStrData());
    list.targetConf(row) = std::move(tc);
    return out;
}

}  // namespace

EdsImportOutcome importEdsConnection(ScanList& list, const std::string& edsPath,
                                     const EdsDeviceIdentity& device, const TConnData& connection,
                                     char decimalSeparator) {
    // When no row is free, firstFreeScanRow gives 0, and the import then does nothing.
    return importIntoRow(list, firstFreeScanRow(list), edsPath, nullptr, device, connection,
                         decimalSeparator);
}

EdsImportOutcome importEdsConnection(ScanList& list, const std::string& edsPath,
                                     const EdsDocument& eds, const TConnData& connection,
                                     char decimalSeparator) {
    return importIntoRow(list, firstFreeScanRow(list), edsPath, &eds.text, eds.connections.device,
                         connection, decimalSeparator);
}

EdsImportOutcome importEdsConnectionIntoRow(ScanList& list, int row, const std::string& edsPath,
                                            const EdsDeviceIdentity& device,
                                            const TConnData& connection, char decimalSeparator) {
    return importIntoRow(list, row, edsPath, nullptr, device, connection, decimalSeparator);
}

namespace {

// A number of the connection entry, or the default of the ParamN it names.
std::optional<std::int64_t> statedValue(const std::string& text, EdsParamsIndex& params) {
    if (text.empty())
        return std::nullopt;
    // A value naming a ParamN (matched case-insensitively) takes that entry's twelfth field, its
    // default; an entry with fewer fields gives nothing.
    if (common::asciiUpper(text).starts_with("PARAM")) {
        const ParamEnumText entry = params.get(text);
        if (entry.unreadable || entry.Param.empty())
            return std::nullopt;
        const std::vector<std::string> f = splitEdsFields(entry.Param, 12);
        if (f.size() < 12)
            return std::nullopt;
        return common::parseNumberText(common::trimmed(f[11]));
    }
    return common::parseNumberText(text);
}

std::optional<std::int64_t> size(std::optional<std::int64_t> v) {
    // Only 0 to 65535 counts as a size, so 70000 gives nothing.
    if (!v || *v < 0 || *v > 65535)
        return std::nullopt;
    return v;
}

// The first byte after the highest Start + Num of the other enabled rows.
std::int64_t nextFreeByte(const ScanList& list, int row, int startColumn, int numColumn) {
    std::int64_t next = 0;
    for (int r = 1; r <= kScanListRows; ++r) {
        // Skips the row itself, disabled rows and rows without an IP address.
        if (r == row || !common::isFlagSet(list.cell(r, kColEnable), common::FlagRule::TrimUpper) ||
            common::trimmed(list.cell(r, kColIpAddress)).empty())
            continue;
        const auto start = common::parseNumberText(list.cell(r, startColumn));
        const auto num = common::parseNumberText(list.cell(r, numColumn));
        // Example: rows with Start 0, Num 4 and Start 10, Num 2 give 12; with no other rows, the
        // result is 0. Values that are missing or negative are ignored.
        if (start && num && *start >= 0 && *num >= 0)
            next = std::max(next, *start + *num);
    }
    return next;
}

// The bits of an assembly's members, a member that names an assembly standing for that
// assembly's members (its own size field ignored), as the configuration reader flattens them.
// Nothing when a member size is not a number, an entry is missing or the nesting is too deep.
std::optional<std::int64_t> memberBits(const std::vector<std::string>& fields,
                                       EdsParamsIndex& params, int depth) {
    // The depth limit stops assemblies that name each other from recursing without end. An
    // assembly with no member fields (six fields or fewer) gives nothing, not zero.
    if (depth > kMaxAssemblyNesting || fields.size() <= 6)
        return std::nullopt;
    std::int64_t bits = 0;
    // Members start at field 7 as size and reference pairs. Example: 8, Param1, 16, Param2 gives
    // 24 bits; a trailing size without a reference still counts.
    for (std::size_t i = 6; i < fields.size(); i += 2) {
        const std::string ref =
            i + 1 < fields.size() ? std::string(common::trimmed(fields[i + 1])) : "";
        if (common::asciiUpper(ref).starts_with("ASSEM")) {
            const auto nested = params.assemblies({ref});
            if (!nested || nested->empty() || nested->front().empty())
                return std::nullopt;
            const auto inner = memberBits(splitEdsFields(nested->front()), params, depth + 1);
            if (!inner)
                return std::nullopt;
            bits += *inner;
            continue;
        }
        const auto b = common::parseNumberText(common::trimmed(fields[i]));
        // A member larger than 65535 bytes, given in bits, is rejected.
        if (!b || *b < 0 || *b > 65535 * 8)
            return std::nullopt;
        bits += *b;
    }
    return bits;
}

// The size of the assembly `format` names: its declared size, else its members' bits / 8.
std::optional<std::int64_t> assemblySize(const std::string& format, EdsParamsIndex& params) {
    if (!common::asciiUpper(format).starts_with("ASSEM"))
        return std::nullopt;
    const auto entries = params.assemblies({format});
    if (!entries || entries->empty() || entries->front().empty())
        return std::nullopt;
    const std::vector<std::string> fields = splitEdsFields(entries->front());
    // A non-blank declared size wins even when it is not a number; there is then no fallback to
    // the members.
    if (fields.size() >= 3 && !common::trimmed(fields[2]).empty())
        return common::parseNumberText(common::trimmed(fields[2]));
    const auto bits = memberBits(fields, params, 1);
    if (!bits)
        return std::nullopt;
    // The division truncates, so 12 bits give 1 byte.
    return *bits / 8;
}

std::optional<std::int64_t> directionSize(const std::string& sizeField,
                                          const std::string& formatField, EdsParamsIndex& params) {
    // A non-empty size field decides alone; the format is consulted only when that field is empty.
    if (!sizeField.empty())
        return size(statedValue(sizeField, params));
    return size(assemblySize(formatField, params));
}

}  // namespace

std::optional<std::int64_t> connectionDirectionSize(const std::string& sizeField,
                                                    const std::string& formatField,
                                                    const std::vector<std::string>& edsLines) {
    // Each call builds its own index over the lines.
    EdsParamsIndex params(edsLines);
    return directionSize(sizeField, formatField, params);
}

ConnectionCellValues connectionCellValues(const TConnData& connection,
                                          const std::vector<std::string>& edsLines) {
    EdsParamsIndex params(edsLines);
    return connectionCellValues(connection, params);
}

ConnectionCellValues connectionCellValues(const TConnData& connection, EdsParamsIndex& params) {
    ConnectionCellValues v;
    v.numOutput = directionSize(connection.SizeOT, connection.FormatOT, params);
    v.numInput = directionSize(connection.SizeTO, connection.FormatTO, params);
    if (const auto rpi = statedValue(connection.RpiOT, params);
        rpi && *rpi >= 0 && *rpi <= 100000000000LL)
        v.timePoll = std::max<std::int64_t>(1, (*rpi + 999) / 1000);
    return v;
}

void fillConnectionCells(ScanList& list, int row, const ConnectionCellValues& values) {
    const auto fill = [&](int column, std::optional<std::int64_t> v) {
        // Only blank cells are written, so values the user already entered stay.
        if (v && common::trimmed(list.cell(row, column)).empty())
            list.setCell(row, column, std::to_string(*v));
    };
    fill(kColNumOutput, values.numOutput);
    fill(kColNumInput, values.numInput);
    fill(kColTimePoll, values.timePoll);
    // Start offsets go after the other enabled rows, so a new row does not overlap them.
    fill(kColStartInput, nextFreeByte(list, row, kColStartInput, kColNumInput));
    fill(kColStartOutput, nextFreeByte(list, row, kColStartOutput, kColNumOutput));
}

void fillConnectionCellsFromEds(ScanList& list, int row, const TConnData& connection,
                                const std::string& edsPath) {
    const auto lines = readEdsLines(edsPath);
    // An unreadable file gives no lines, so only plain numeric fields yield values.
    fillConnectionCells(
        list, row, connectionCellValues(connection, lines ? *lines : std::vector<std::string>{}));
}

void prefillImportedRow(ScanList& list, const EdsImportOutcome& outcome,
                        const EdsDeviceIdentity& device, const TConnData& connection,
                        const std::string& edsPath) {
    const int row = outcome.row;
    // This also covers an import that found no free row.
    if (row < 1 || row > kScanListRows)
        return;
    const auto read = readEdsLines(edsPath);
    const std::vector<std::string> lines = read ? *read : std::vector<std::string>{};
    fillConnectionCells(list, row, connectionCellValues(connection, lines));
    if (common::trimmed(list.cell(row, kColMnemonic)).empty())
        if (const std::string name = edsProductName(lines); !name.empty())
            list.setCell(row, kColMnemonic, name);
    if (!device.allZero())
        list.setCell(row, kColEnableKey, "Y");
    // The data segment is enabled only after an import without error that left a configuration and
    // a non-empty segment.
    if (!outcome.error && list.targetConf(row) && !list.cell(row, kColDataSegment).empty())
        list.setCell(row, kColEnableDataSegment, "Y");
}

}  // namespace quillon::eip
