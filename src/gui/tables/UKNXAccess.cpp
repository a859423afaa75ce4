/*
 * Sets up the single-table rule window for KNX_SetAccess.xml. At each opening it resets the data
 * array size and rebuilds the Position choices from it.
 */
#include "gui/tables/UKNXAccess.h"

#include "core/tables/knx_access.h"

namespace quillon::gui {

namespace {

RuleTableWindowSetup knxSetup() {
    RuleTableWindowSetup s;
    s.className = QStringLiteral("TFKNXAccess");
    s.clientSize = {1141, 337};
    s.captionText = texts::KnxAccessKnxSetAccess;
    s.descText = texts::KnxAccessKnxSetAccess2;
    s.buttons = {texts::KnxAccessOk,
                 texts::KnxAccessCancel,
                 texts::KnxAccessDeleteRow,
                 texts::KnxAccessInsertRow,
                 texts::KnxAccessCopyRow,
                 texts::KnxAccessPasteRow,
                 texts::ConfirmAndSaveKnxSet,
                 texts::ExitWithoutSaveKnxSet,
                 texts::KnxAccessDeleteSelectedRowInTable,
                 texts::KnxAccessInsertRowInTable,
                 texts::KnxAccessCopyAllFieldsOfSelected,
                 texts::KnxAccessPasteCopiedFieldsInSelected};
    s.file = &registry::projectFileEntry(project::StepFile::KNX_SetAccess);
    // One table, with no page text (-1) and no tab name, unlike the two-page windows.
    s.tables = {{texts::KnxAccessAreYouSureToDelete, -1, {}}};
    return s;
}

}  // namespace

TFKNXAccess::TFKNXAccess(AppContext& ctx, QWidget* parent)
    : RuleTableWindow(ctx, knxSetup(), {}, parent), Max_Num_Byte(tables::kKnxMaxNumByte) {}

void TFKNXAccess::prepareTables() {
    // Max_Num_Byte is public, so it is reset here before the list is built. A value set by a
    // caller lasts only until the next opening.
    Max_Num_Byte = tables::kKnxMaxNumByte;
    // table() without an index addresses the window's only table.
    table().setItems(tables::knx::Position, tables::knxPositionItems(Max_Num_Byte));
}

}  // namespace quillon::gui
