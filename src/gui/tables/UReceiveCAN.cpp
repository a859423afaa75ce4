#include "gui/tables/UReceiveCAN.h"

#include "core/tables/can_frames.h"

namespace quillon::gui {

namespace {

RuleTableWindowSetup receiveSetup() {
    RuleTableWindowSetup s;
    s.className = QStringLiteral("TFReceiveCAN");
    s.clientSize = {1010, 337};
    s.captionText = 1400;
    s.descText = 1401;
    s.buttons = {1402, 1403, 1404, 1405, 1406, 1407, 1423, 1424, 1425, 1426, 1427, 1428};
    s.file = &registry::projectFileEntry(project::StepFile::CAN_Rec_Frames);
    s.tables = {{1458, -1, {}}};
    return s;
}

}  // namespace

TFReceiveCAN::TFReceiveCAN(AppContext& ctx, QWidget* parent)
    : RuleTableWindow(ctx, receiveSetup(), {}, parent), MAX_Byte(tables::kCanMaxByte) {}

void TFReceiveCAN::prepareTables() {
    MAX_Byte = tables::kCanMaxByte;
    const auto items = tables::canBytePositionItems(MAX_Byte);
    for (int k = 0; k < 8; ++k)
        table().setItems(tables::rec::Byte1 + k, items);
}

}  // namespace quillon::gui
