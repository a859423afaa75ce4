#include "gui/tables/UTransmitCAN.h"

#include "core/tables/can_frames.h"

namespace quillon::gui {

namespace {

RuleTableWindowSetup transmitSetup() {
    RuleTableWindowSetup s;
    s.className = QStringLiteral("TFTransmitCAN");
    s.clientSize = {1100, 337};
    s.captionText = 1300;
    s.descText = 1301;
    s.buttons = {1302, 1303, 1304, 1305, 1306, 1307, 1325, 1326, 1327, 1328, 1329, 1330};
    s.file = &registry::projectFileEntry(project::StepFile::CAN_Send_Frames);
    s.tables = {{1361, -1, {}}};
    return s;
}

}  // namespace

TFTransmitCAN::TFTransmitCAN(AppContext& ctx, QWidget* parent)
    : RuleTableWindow(ctx, transmitSetup(), {}, parent), MAX_Byte(tables::kCanMaxByte) {}

void TFTransmitCAN::prepareTables() {
    MAX_Byte = tables::kCanMaxByte;
    const auto items = tables::canBytePositionItems(MAX_Byte);
    for (int k = 0; k < 8; ++k)
        table().setItems(tables::send::Byte1 + k, items);
}

}  // namespace quillon::gui
