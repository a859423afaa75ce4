#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/params/pargen_file.h"
#include "core/params/variants.h"
#include "core/text/text_table.h"

namespace quillon::params {

// What one row of a panel holds, as its controls show it.
struct RowValue {
    OctetTexts octets{};          // Octets, GatewayOctets
    std::array<bool, 3> boxes{};  // GatewayOctets, Check, CheckText: [0]; Boxes: all three
    std::string text;             // Text, Carried, CheckText
    int item = 0;                 // Combo; -1 when the stored text names none of its items
    bool operator==(const RowValue&) const = default;
};

// One value per row of panelRows(id), same order.
using PanelValues = std::vector<RowValue>;

// The rows of a panel as stored in `values`. An element the file did not hold gives the row's
// design contents. A drop-down's item is its stored index; an index that names none of its
// items gives -1 where the row checks its selection, else the design item.
PanelValues panelValues(PanelId id, const ParGen& values);

// Stores the rows into their elements: texts as typed, boxes "1"/"0", drop-downs as their
// item index. The fixed ports keep their values.
void storePanelValues(PanelId id, const PanelValues& rows, ParGen& values);

// The selections of a panel's re-arranging rows (the other members keep their defaults).
LayoutChoices layoutChoices(PanelId id, const PanelValues& rows);

// The check of one panel on OK: its rows from the top down, only those the arrangement for
// the rows' own selections shows; the first failure's message.
common::Status checkPanel(PanelId id, const PanelValues& rows, const text::TextTable& texts);

// ParGen.xml as a variant's window shows it: as parGenValues, and where the file lacks an
// element of one of the 34 that the variant's own panel shows, that row's design contents
// (the PROFIBUS byte counts start at "244").
common::Result<ParGen> parGenFor(int variant, const common::XmlFile& file);

}  // namespace quillon::params
