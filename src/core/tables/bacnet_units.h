#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quillon::tables {

// The name shown for a BACnet engineering unit number (0..236); "unknown" for any other.
std::string Desc_Unit(int unit);

// One entry of the unit picker: the name it shows and its unit number.
struct UnitEntry {
    std::string_view name;
    int unit;
};

// A category of the unit picker with its units in list order.
struct UnitCategory {
    std::string_view name;
    std::vector<UnitEntry> units;
};

// The 23 categories in list order; every number 0..236 is offered by exactly one entry.
const std::vector<UnitCategory>& unitCategories();

}  // namespace quillon::tables
