#pragma once
#include <span>

class QTableWidget;
class QWidget;

namespace quillon::gui {

// The read-only list a user picks one row from (a connection of an EDS file, an adapter found
// on the network): object name "ACG", whole rows selected one at a time, no row numbers, one
// column per width (pixels).
QTableWidget* makePickGrid(QWidget* parent, std::span<const int> widths);

}  // namespace quillon::gui
