#include "gui/tables/canopen_table_window.h"

#include "core/tables/canopen_tables.h"

namespace quillon::gui {

namespace {

RuleTableWindowSetup withChecks(RuleTableWindowSetup setup, CanopenTableWindow* self,
                                CanopenTableWindow::SizedCheck checkIn,
                                CanopenTableWindow::SizedCheck checkOut) {
    setup.tables.resize(2);
    // The checks read the sizes of the showing (the window outlives its setup's functions).
    setup.tables[0].check = [self, checkIn](const RuleTable& t, const TextTable& x) {
        return checkIn(t, x, self->PROFINET_NByte_IN);
    };
    setup.tables[1].check = [self, checkOut](const RuleTable& t, const TextTable& x) {
        return checkOut(t, x, self->PROFINET_NByte_OUT);
    };
    return setup;
}

void setAddressItems(RuleTable& table, int arrayBytes) {
    const auto items = tables::canopenBytePositionItems(arrayBytes);
    for (int c = 1; c < table.columnCount(); ++c)
        if (table.schema().column(c).attribute.starts_with("Address_B"))
            table.setItems(c, items);
}

}  // namespace

CanopenTableWindow::CanopenTableWindow(AppContext& ctx, RuleTableWindowSetup setup,
                                       SizedCheck checkIn, SizedCheck checkOut, QWidget* parent)
    : RuleTableWindow(ctx, withChecks(std::move(setup), this, checkIn, checkOut), {}, parent),
      PROFINET_NByte_IN(tables::kCanopenArrayBytes),
      PROFINET_NByte_OUT(tables::kCanopenArrayBytes) {}

void CanopenTableWindow::prepareTables() {
    PROFINET_NByte_IN = tables::kCanopenArrayBytes;
    PROFINET_NByte_OUT = tables::kCanopenArrayBytes;
    setAddressItems(table(0), PROFINET_NByte_IN);
    setAddressItems(table(1), PROFINET_NByte_OUT);
    setCurrentTable(0);
}

}  // namespace quillon::gui
