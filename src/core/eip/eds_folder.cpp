/*
 * Finds the EDS file in a single folder that matches an adapter's identity. It lists the folder's
 * entries, keeps regular files with an ".eds" extension in any letter case, and reads each file's
 * device identity with readEdsConnectionsFile.
 */
#include "core/eip/eds_folder.h"

#include <system_error>

#include "core/common/ascii_text.h"
#include "core/eip/eds_connections.h"

namespace quillon::eip {

std::optional<std::filesystem::path> findEdsForAdapter(const std::filesystem::path& folder,
                                                       const AdapterIdentity& adapter) {
    std::optional<std::filesystem::path> best;
    // Example: with an adapter at minor revision 5 and files at minor revisions 3 and 7, the file
    // at 7 is skipped and the file at 3 is kept.
    int bestMinor = -1;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // A listing error ends the loop without a report, so an unreadable folder gives nothing.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        std::error_code fe;
        if (common::asciiUpper(p.extension().string()) != ".EDS" || !it->is_regular_file(fe))
            continue;
        const EdsDeviceIdentity d = readEdsConnectionsFile(p.string()).device;
        if (d.VendCode != adapter.vendorId || d.ProdType != adapter.deviceType ||
            d.ProdCode != adapter.productCode || d.MajRev != adapter.majorRevision ||
            d.MinRev > adapter.minorRevision)
            continue;
        // Equal revisions: the first name in alphabetical order, whatever the listing order.
        if (d.MinRev > bestMinor || (d.MinRev == bestMinor && best && p < *best)) {
            best = p;
            bestMinor = d.MinRev;
        }
    }
    return best;
}

}  // namespace quillon::eip
