/*
 * Describes the PDO window entirely through a RuleTableWindowSetup and hands it to
 * CanopenTableWindow, which builds the window from it. The receive tab comes first and the
 * transmit tab second. CanopenTableWindow::prepareTables binds table 0 to PROFINET_NByte_IN and
 * table 1 to PROFINET_NByte_OUT, so swapping the two entries would swap which exchange array each
 * PDO table offers as addresses.
 */
#include "gui/tables/USet_PDO_Access.h"

#include "core/tables/canopen_tables.h"

namespace quillon::gui {

namespace {

RuleTableWindowSetup pdoSetup() {
    RuleTableWindowSetup s;
    s.className = QStringLiteral("TFSet_PDO_Access");
    s.clientSize = {798, 337};
    s.captionText = texts::PdoSetPdoAccess;
    s.descText = texts::PdoSetPdoAccess2;
    s.buttons = {texts::PdoOk,
                 texts::PdoCancel,
                 texts::PdoDeleteRow,
                 texts::PdoInsertRow,
                 texts::PdoCopyRow,
                 texts::PdoPasteRow,
                 texts::ConfirmAndSaveCanopenPdos,
                 texts::ExitWithoutSaveCanopenPdos,
                 texts::PdoDeleteSelectedRowInTable,
                 texts::PdoInsertRowInTable,
                 texts::PdoCopyAllFieldsOfSelected,
                 texts::PdoPasteCopiedFieldsInSelected};
    // Only the address of the registry entry is kept, so this is the one project file the window
    // loads from and saves to.
    s.file = &registry::projectFileEntry(project::StepFile::PDO_CANopen);
    // Both tabs share the same delete-confirmation text; only the tab caption and the object name
    // differ.
    s.tables = {
        {texts::PdoAreYouSureToDelete, texts::ReceivePdo, QStringLiteral("TS_Receive_PDO")},
        {texts::PdoAreYouSureToDelete, texts::TransmitPdo, QStringLiteral("TS_Transmit_PDO")}};
    return s;
}

}  // namespace

TFSet_PDO_Access::TFSet_PDO_Access(AppContext& ctx, QWidget* parent)
    : CanopenTableWindow(ctx, pdoSetup(), parent) {}

}  // namespace quillon::gui
