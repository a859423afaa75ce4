#pragma once
#include <cstdint>
#include <vector>

#include "core/eip/scan_list_checks.h"

namespace quillon::eip {

// One connection's bytes in the gateway's input or output area: [start, start + count).
struct IoRange {
    int row = 0;  // scan-list row, 1..10
    std::int64_t start = 0;
    std::int64_t count = 0;
    bool overruns = false;          // start + count passes the end of the area
    std::vector<int> overlapsWith;  // other rows sharing at least one byte, ascending

    std::int64_t end() const { return start + count; }
    bool warning() const { return overruns || !overlapsWith.empty(); }
};

// The ranges of one area, in row order.
struct IoArea {
    std::int64_t size = kScanListAreaBytes;
    std::vector<IoRange> ranges;
    bool hasWarning() const;
};

struct IoAreas {
    IoArea input;
    IoArea output;
};

// The byte ranges that the enabled rows occupy, taken from the rows that are stored (from row
// 1 up to the first row without an IP Address). A range whose Start or Num is not a number
// 0..65535, or whose Num is 0, occupies nothing and is left out. The validation accepts
// overlapping ranges and checks only the totals; this picture shows what the totals hide.
IoAreas computeIoAreas(const ScanCellReader& cell, std::int64_t areaBytes = kScanListAreaBytes);

}  // namespace quillon::eip
