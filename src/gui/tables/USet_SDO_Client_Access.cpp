#include "gui/tables/USet_SDO_Client_Access.h"

#include "core/tables/canopen_tables.h"

namespace quillon::gui {

namespace {

RuleTableWindowSetup clientSetup() {
    RuleTableWindowSetup s;
    s.className = QStringLiteral("TFSet_SDO_Client_Access");
    s.clientSize = {798, 337};
    s.captionText = 2100;
    s.descText = 2101;
    s.buttons = {2102, 2103, 2104, 2105, 2106, 2107, 2108, 2109, 2110, 2111, 2112, 2113};
    s.file = &registry::projectFileEntry(project::StepFile::SDO_Client_CANopen);
    s.tables = {{2179, 2114, QStringLiteral("TS_SDO_Read")},
                {2179, 2115, QStringLiteral("TS_SDO_Write")}};
    return s;
}

}  // namespace

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(AppContext& ctx, QWidget* parent)
    : CanopenTableWindow(ctx, clientSetup(), parent) {}

}  // namespace quillon::gui
