#include "core/eip/eds_import.h"

#include <filesystem>
#include <system_error>

#include "core/common/number_text.h"
#include "core/eip/eds_assembly.h"

namespace quillon::eip {

int firstFreeScanRow(const ScanList& list) {
    for (int row = 1; row <= kScanListRows; ++row)
        if (trimmed(list.cell(row, kColIpAddress)).empty() &&
            trimmed(list.cell(row, kColInstanceTO)).empty())
            return row;
    return 0;
}

namespace {

EdsImportOutcome importConnection(ScanList& list, const std::string& edsPath, const EdsText* text,
                                  const EdsDeviceIdentity& device, const TConnData& connection,
                                  char decimalSeparator) {
    EdsImportOutcome out;
    out.row = firstFreeScanRow(list);
    if (out.row == 0)
        return out;
    const int row = out.row;

    // The selection grid's texts, so "Default" arrives as the text "Default".
    const auto grid = connectionGridRow(connection);
    list.setCell(row, kColInstanceOT, grid[3]);
    list.setCell(row, kColConnPointOT, grid[4]);
    list.setCell(row, kColInstanceTO, grid[5]);
    list.setCell(row, kColConnPointTO, grid[6]);
    list.setCell(row, kColDimHeaderTO, grid[8]);
    list.setCell(row, kColDimHeaderOT, grid[7]);
    if (!device.allZero())
        list.setCell(row, kColElectronicKey, electronicKeyText(device));
    list.setCell(row, kColDataSegment, std::string());
    list.targetConf(row).reset();

    if (connection.TargetConfFormat.empty())
        return out;

    TTargetConfig tc;
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(edsPath, ec);
    tc.FileName = ec ? edsPath : full.lexically_normal().string();
    tc.Size = connection.TargetConfSize;
    tc.Format = connection.TargetConfFormat;
    Status s = text ? DecodeTargetConf(tc, *text, decimalSeparator)
                    : DecodeTargetConf(tc, decimalSeparator);
    if (!s)
        s = checkConfigFits(tc, connection.ConnIndex);
    if (s) {
        const std::string name = std::filesystem::path(edsPath).filename().string();
        // The reader's message usually names the file already.
        out.error =
            s->message.find(name) == std::string::npos ? Error{name + ": " + s->message} : *s;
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
    return importConnection(list, edsPath, nullptr, device, connection, decimalSeparator);
}

EdsImportOutcome importEdsConnection(ScanList& list, const std::string& edsPath,
                                     const EdsDocument& eds, const TConnData& connection,
                                     char decimalSeparator) {
    return importConnection(list, edsPath, &eds.text, eds.connections.device, connection,
                            decimalSeparator);
}

}  // namespace quillon::eip
