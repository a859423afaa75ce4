#include "gui/tables/UKNXAccess.h"

#include "core/tables/knx_access.h"

namespace quillon::gui {

namespace {

RuleTableWindowSetup knxSetup() {
    RuleTableWindowSetup s;
    s.className = QStringLiteral("TFKNXAccess");
    s.clientSize = {1141, 337};
    s.captionText = 1700;
    s.descText = 1701;
    s.buttons = {1702, 1703, 1704, 1705, 1706, 1707, 1708, 1709, 1710, 1711, 1712, 1713};
    s.file = &registry::projectFileEntry(project::StepFile::KNX_SetAccess);
    s.tables = {{1760, -1, {}}};
    return s;
}

}  // namespace

TFKNXAccess::TFKNXAccess(AppContext& ctx, QWidget* parent)
    : RuleTableWindow(ctx, knxSetup(), {}, parent), Max_Num_Byte(tables::kKnxMaxNumByte) {}

void TFKNXAccess::prepareTables() {
    Max_Num_Byte = tables::kKnxMaxNumByte;
    table().setItems(tables::knx::Position, tables::knxPositionItems(Max_Num_Byte));
}

}  // namespace quillon::gui
