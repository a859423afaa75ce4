/*
 * Computes, for each direction, which bytes of the gateway's input and output areas each enabled
 * scan-list row claims. It then marks ranges that run past the area or share bytes with another
 * row. computeIoAreas collects ranges through addRange first, and markOverlaps must run only after
 * every range has been added.
 */
#include "core/eip/io_areas.h"

#include <algorithm>

#include "core/common/ascii_text.h"
#include "core/common/number_text.h"
#include "core/eip/scan_list.h"

namespace quillon::eip {

bool IoArea::hasWarning() const {
    return std::any_of(ranges.begin(), ranges.end(), [](const IoRange& r) { return r.warning(); });
}

namespace {

// Ranges are half-open: [0,8) and [4,12) overlap because 0 < 12 and 4 < 8, while [0,8) and [8,16)
// do not. overlapsWith is appended to and never cleared, so this runs once per area.
void markOverlaps(IoArea& area) {
    for (std::size_t i = 0; i < area.ranges.size(); ++i) {
        IoRange& a = area.ranges[i];
        a.overruns = a.end() > area.size;
        for (std::size_t j = 0; j < area.ranges.size(); ++j) {
            const IoRange& b = area.ranges[j];
            if (i != j && a.start < b.end() && b.start < a.end())
                a.overlapsWith.push_back(b.row);
        }
    }
}

void addRange(IoArea& area, int row, std::string_view startText, std::string_view numText) {
    // Text that is not a number becomes -1 and falls to the range check below.
    const std::int32_t start = common::numberOr(startText, -1);
    const std::int32_t count = common::numberOr(numText, -1);
    if (start < 0 || start > 65535 || count <= 0 || count > 65535)
        return;
    IoRange r;
    r.row = row;
    r.start = start;
    r.count = count;
    area.ranges.push_back(std::move(r));
}

}  // namespace

IoAreas computeIoAreas(const ScanCellReader& cell, std::int64_t areaBytes) {
    IoAreas areas;
    areas.input.size = areaBytes;
    areas.output.size = areaBytes;
    for (int row = 1; row <= kScanListRows; ++row) {
        // Rows are read only up to the first row whose IP Address is empty; rows after it are
        // ignored even if filled.
        if (common::trimmed(cell(row, kColIpAddress)).empty())
            break;
        if (!common::isFlagSet(cell(row, kColEnable), common::FlagRule::TrimUpper))
            continue;
        addRange(areas.input, row, cell(row, kColStartInput), cell(row, kColNumInput));
        addRange(areas.output, row, cell(row, kColStartOutput), cell(row, kColNumOutput));
    }
    markOverlaps(areas.input);
    markOverlaps(areas.output);
    return areas;
}

}  // namespace quillon::eip
