/*
 * Fills the setup for the SDO server window, with objects read by other nodes on the first tab and
 * objects they write on the second, and passes it to CanopenTableWindow. This works like the
 * client window but with the server's texts and project file.
 */
#include "gui/tables/USet_SDO_Server_Access.h"

#include "core/tables/canopen_tables.h"

namespace quillon::gui {

namespace {

RuleTableWindowSetup serverSetup() {
    RuleTableWindowSetup s;
    s.className = QStringLiteral("TFSet_SDO_Server_Access");
    // Narrower than the PDO and client windows: 749 instead of 798 pixels.
    s.clientSize = {749, 337};
    s.captionText = texts::SdoServerSetSdoServerAccess;
    s.descText = texts::SdoServerSetSdoServerAccess2;
    s.buttons = {texts::SdoServerOk,
                 texts::SdoServerCancel,
                 texts::SdoServerDeleteRow,
                 texts::SdoServerInsertRow,
                 texts::SdoServerCopyRow,
                 texts::SdoServerPasteRow,
                 texts::SdoServerConfirmAndSaveCanopenSdos,
                 texts::SdoServerExitWithoutSaveCanopenSdos,
                 texts::SdoServerDeleteSelectedRowInTable,
                 texts::SdoServerInsertRowInTable,
                 texts::SdoServerCopyAllFieldsOfSelected,
                 texts::SdoServerPasteCopiedFieldsInSelected};
    s.file = &registry::projectFileEntry(project::StepFile::SDO_Server_CANopen);
    // The object names repeat the SDO client's, TS_SDO_Read and TS_SDO_Write. They live in a
    // separate window, and only the captions SdoInRead and SdoInWrite tell the two apart on
    // screen.
    s.tables = {
        {texts::SdoServerAreYouSureToDelete, texts::SdoInRead, QStringLiteral("TS_SDO_Read")},
        {texts::SdoServerAreYouSureToDelete, texts::SdoInWrite, QStringLiteral("TS_SDO_Write")}};
    return s;
}

}  // namespace

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(AppContext& ctx, QWidget* parent)
    : CanopenTableWindow(ctx, serverSetup(), parent) {}

}  // namespace quillon::gui
