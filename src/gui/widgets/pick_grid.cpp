/*
 * Builds an empty grid that the caller fills with rows afterwards.
 */
#include "gui/widgets/pick_grid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace quillon::gui {

QTableWidget* makePickGrid(QWidget* parent, std::span<const int> widths) {
    auto* grid = new QTableWidget(0, static_cast<int>(widths.size()), parent);
    grid->setObjectName(QStringLiteral("ACG"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place; the grid is only for picking a row.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    // Every row is 20 pixels high.
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setWordWrap(false);
    for (std::size_t c = 0; c < widths.size(); ++c)
        grid->setColumnWidth(static_cast<int>(c), widths[c]);
    return grid;
}

}  // namespace quillon::gui
