#include "gui/tables/USet_SDO_Server_Access.h"

#include "core/tables/canopen_tables.h"

namespace quillon::gui {

namespace {

RuleTableWindowSetup serverSetup() {
    RuleTableWindowSetup s;
    s.className = QStringLiteral("TFSet_SDO_Server_Access");
    s.clientSize = {749, 337};
    s.captionText = 2200;
    s.descText = 2201;
    s.buttons = {2202, 2203, 2204, 2205, 2206, 2207, 2208, 2209, 2210, 2211, 2212, 2213};
    s.file = &registry::projectFileEntry(project::StepFile::SDO_Server_CANopen);
    s.tables = {{2265, 2214, QStringLiteral("TS_SDO_Read")},
                {2265, 2215, QStringLiteral("TS_SDO_Write")}};
    return s;
}

}  // namespace

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(AppContext& ctx, QWidget* parent)
    : CanopenTableWindow(ctx, serverSetup(), parent) {}

}  // namespace quillon::gui
