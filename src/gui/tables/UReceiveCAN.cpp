/*
 * Sets up the single-table rule window for CAN_Rec_Frames.xml. At each opening it resets MAX_Byte
 * and gives all eight data-byte columns the same list of array positions.
 */
#include "gui/tables/UReceiveCAN.h"

#include "core/tables/can_frames.h"

namespace quillon::gui {

namespace {

RuleTableWindowSetup receiveSetup() {
    RuleTableWindowSetup s;
    s.className = QStringLiteral("TFReceiveCAN");
    s.clientSize = {1010, 337};
    s.captionText = texts::CanReceiveReceiveCanFramesSetAccess;
    s.descText = texts::CanReceiveReceiveCanFramesSetAccess2;
    s.buttons = {texts::CanReceiveOk,
                 texts::CanReceiveCancel,
                 texts::CanReceiveDeleteRow,
                 texts::CanReceiveInsertRow,
                 texts::CanReceiveCopyRow,
                 texts::CanReceivePasteRow,
                 texts::ConfirmAndSaveReceiveCan,
                 texts::ExitWithoutSaveReceiveCan,
                 texts::CanReceiveDeleteSelectedRowInTable,
                 texts::CanReceiveInsertRowInTable,
                 texts::CanReceiveCopyAllFieldsOfSelected,
                 texts::CanReceivePasteCopiedFieldsInSelected};
    s.file = &registry::projectFileEntry(project::StepFile::CAN_Rec_Frames);
    s.tables = {{texts::CanReceiveAreYouSureToDelete, -1, {}}};
    return s;
}

}  // namespace

TFReceiveCAN::TFReceiveCAN(AppContext& ctx, QWidget* parent)
    : RuleTableWindow(ctx, receiveSetup(), {}, parent), MAX_Byte(tables::kCanMaxByte) {}

void TFReceiveCAN::prepareTables() {
    // MAX_Byte is public, so a value set by a caller lasts only until the next opening.
    MAX_Byte = tables::kCanMaxByte;
    // The list is built once and shared by all eight columns, so every data byte offers identical
    // positions.
    const auto items = tables::canBytePositionItems(MAX_Byte);
    // The eight byte columns are consecutive from Byte1; k = 7 reaches Byte1 + 7.
    for (int k = 0; k < 8; ++k)
        table().setItems(tables::rec::Byte1 + k, items);
}

}  // namespace quillon::gui
