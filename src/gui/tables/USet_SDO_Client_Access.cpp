/*
 * Fills the setup for the SDO client window (read requests on the first tab, write requests on the
 * second) and passes it to CanopenTableWindow. Through prepareTables, the read table gets the
 * PROFINET_NByte_IN address items and the write table the PROFINET_NByte_OUT ones.
 */
#include "gui/tables/USet_SDO_Client_Access.h"

#include "core/tables/canopen_tables.h"

namespace quillon::gui {

namespace {

RuleTableWindowSetup clientSetup() {
    RuleTableWindowSetup s;
    s.className = QStringLiteral("TFSet_SDO_Client_Access");
    // Same client size as the PDO window, 798 x 337.
    s.clientSize = {798, 337};
    s.captionText = texts::SdoClientSetSdoClientAccess;
    s.descText = texts::SdoClientSetSdoClientAccess2;
    s.buttons = {texts::SdoClientOk,
                 texts::SdoClientCancel,
                 texts::SdoClientDeleteRow,
                 texts::SdoClientInsertRow,
                 texts::SdoClientCopyRow,
                 texts::SdoClientPasteRow,
                 texts::SdoClientConfirmAndSaveCanopenSdos,
                 texts::SdoClientExitWithoutSaveCanopenSdos,
                 texts::SdoClientDeleteSelectedRowInTable,
                 texts::SdoClientInsertRowInTable,
                 texts::SdoClientCopyAllFieldsOfSelected,
                 texts::SdoClientPasteCopiedFieldsInSelected};
    s.file = &registry::projectFileEntry(project::StepFile::SDO_Client_CANopen);
    // The order matters: index 0 is the read table and index 1 the write table, matching the
    // exchange array each one is bound to.
    s.tables = {
        {texts::SdoClientAreYouSureToDelete, texts::SdoRead, QStringLiteral("TS_SDO_Read")},
        {texts::SdoClientAreYouSureToDelete, texts::SdoWrite, QStringLiteral("TS_SDO_Write")}};
    return s;
}

}  // namespace

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(AppContext& ctx, QWidget* parent)
    : CanopenTableWindow(ctx, clientSetup(), parent) {}

}  // namespace quillon::gui
