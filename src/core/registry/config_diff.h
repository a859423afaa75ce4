#pragma once
#include <filesystem>
#include <vector>

#include "core/common/difference.h"
#include "core/common/result.h"
#include "core/text/text_table.h"

namespace quillon::registry {

// The differences between two configuration folders, step file by step file in the registry's
// order: a file present on one side only is one difference; the ParGen.xml elements whose texts
// differ (by name, the first element of each name, in file order); for the scan list and every
// table file, the rows paired by position (row n with row n; the rows past the shorter table
// are rows present on one side only), each cell that differs named by its column key (the
// row attribute; a missing attribute reads as the table reads it), and a scan-list row's target
// configuration as one change of its row. A step file that cannot be read or is not well-formed
// is an Error naming it, its line and the parser's message.
common::Result<std::vector<common::Difference>> diffConfigurations(
    const std::filesystem::path& a, const std::filesystem::path& b,
    const text::TextTable& texts = text::englishTexts());

}  // namespace quillon::registry
