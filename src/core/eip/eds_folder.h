#pragma once
#include <filesystem>
#include <optional>

#include "core/eip/list_identity.h"

namespace quillon::eip {

// The EDS file in `folder` (not its subfolders) that describes an adapter: its "[Device]"
// section has the adapter's VendCode, ProdType, ProdCode and MajRev; of several, the one with
// the highest MinRev not above the adapter's. Nothing when none matches or the folder cannot
// be read.
std::optional<std::filesystem::path> findEdsForAdapter(const std::filesystem::path& folder,
                                                       const AdapterIdentity& adapter);

}  // namespace quillon::eip
