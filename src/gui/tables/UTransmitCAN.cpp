/*
 * Sets up the CAN send-frames window as a single-table RuleTableWindow with its own texts and
 * project file. prepareTables fills the eight data-byte columns with the byte positions 0 ..
 * MAX_Byte-1. MAX_Byte is reset to tables::kCanMaxByte there, so a value changed from outside does
 * not carry into the offered items.
 */
#include "gui/tables/UTransmitCAN.h"

#include "core/tables/can_frames.h"

namespace quillon::gui {

namespace {

RuleTableWindowSetup transmitSetup() {
    RuleTableWindowSetup s;
    s.className = QStringLiteral("TFTransmitCAN");
    s.clientSize = {1100, 337};
    s.captionText = texts::CanSendTransmitCanFramesSetAccess;
    s.descText = texts::CanSendTransmitCanFramesSetAccess2;
    s.buttons = {texts::CanSendOk,
                 texts::CanSendCancel,
                 texts::CanSendDeleteRow,
                 texts::CanSendInsertRow,
                 texts::CanSendCopyRow,
                 texts::CanSendPasteRow,
                 texts::ConfirmAndSaveTransmitCan,
                 texts::ExitWithoutSaveTransmitCan,
                 texts::CanSendDeleteSelectedRowInTable,
                 texts::CanSendInsertRowInTable,
                 texts::CanSendCopyAllFieldsOfSelected,
                 texts::CanSendPasteCopiedFieldsInSelected};
    s.file = &registry::projectFileEntry(project::StepFile::CAN_Send_Frames);
    // A single table, so the entry has no tab caption (-1) and no name.
    s.tables = {{texts::CanSendAreYouSureToDelete, -1, {}}};
    return s;
}

}  // namespace

TFTransmitCAN::TFTransmitCAN(AppContext& ctx, QWidget* parent)
    : RuleTableWindow(ctx, transmitSetup(), {}, parent), MAX_Byte(tables::kCanMaxByte) {}

void TFTransmitCAN::prepareTables() {
    // Resetting MAX_Byte here means each preparation starts from kCanMaxByte, whatever value the
    // public field held before.
    MAX_Byte = tables::kCanMaxByte;
    const auto items = tables::canBytePositionItems(MAX_Byte);
    // This assumes the eight data-byte columns are consecutive, starting at send::Byte1. All eight
    // share the same position list.
    for (int k = 0; k < 8; ++k)
        table().setItems(tables::send::Byte1 + k, items);
}

}  // namespace quillon::gui
