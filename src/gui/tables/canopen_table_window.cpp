/*
 * Holds what the PDO and SDO windows share: every time the tables are prepared, both
 * exchange-array sizes are reset to kCanopenArrayBytes. Each table's Address_B… columns then get
 * the positions of its array, and the first tab is selected.
 */
#include "gui/tables/canopen_table_window.h"

#include "core/tables/canopen_tables.h"

namespace quillon::gui {

namespace {

// Column 0 is skipped. Any other column whose schema attribute starts with "Address_B" gets the
// same list of positions. Columns with other attributes keep their items.
void setAddressItems(common::RuleTable& table, int arrayBytes) {
    const auto items = tables::canopenBytePositionItems(arrayBytes);
    for (int c = 1; c < table.columnCount(); ++c)
        if (table.schema().column(c).attribute.starts_with("Address_B"))
            table.setItems(c, items);
}

}  // namespace

CanopenTableWindow::CanopenTableWindow(AppContext& ctx, RuleTableWindowSetup setup, QWidget* parent)
    : RuleTableWindow(ctx, std::move(setup), {}, parent),
      PROFINET_NByte_IN(tables::kCanopenArrayBytes),
      PROFINET_NByte_OUT(tables::kCanopenArrayBytes) {}

void CanopenTableWindow::prepareTables() {
    PROFINET_NByte_IN = tables::kCanopenArrayBytes;
    PROFINET_NByte_OUT = tables::kCanopenArrayBytes;
    // Table 0 reads the IN size and table 1 the OUT size. The setups must list their tabs in that
    // order.
    setAddressItems(table(0), PROFINET_NByte_IN);
    setAddressItems(table(1), PROFINET_NByte_OUT);
    // Always opens on the first tab, whichever tab was active before.
    setCurrentTable(0);
}

}  // namespace quillon::gui
