/*
 * Sets up the two-page rule window for SNMP_Trap.xml and keeps a column-0 index that counts
 * enabled entries only. For each page, m_numbers holds the index texts made by snmpRowNumbers. The
 * model's number hook reads those texts per grid row, and a dataChanged hook recomputes them
 * whenever a change covers the Enable column. writeSampleSnmpTrap saves fixed sample entries for
 * both pages.
 */
#include "gui/tables/USNMP_Trap_Access.h"

#include "core/tables/snmp_trap.h"
#include "gui/widgets/rule_grid_model.h"

namespace quillon::gui {

namespace {

RuleTableWindowSetup snmpSetup() {
    RuleTableWindowSetup s;
    s.className = QStringLiteral("TFSNMP_Trap_Access");
    s.clientSize = {1256, 337};
    s.captionText = texts::SnmpTrapSetSnmpTrapAccess;
    s.descText = texts::SnmpTrapSetSnmpTrapAccess2;
    s.buttons = {texts::SnmpTrapOk,
                 texts::SnmpTrapCancel,
                 texts::SnmpTrapDeleteRow,
                 texts::SnmpTrapInsertRow,
                 texts::SnmpTrapCopyRow,
                 texts::SnmpTrapPasteRow,
                 texts::SnmpTrapConfirmAndSaveSnmpTrap,
                 texts::SnmpTrapExitWithoutSaveSnmpTrap,
                 texts::SnmpTrapDeleteSelectedRowInTable,
                 texts::SnmpTrapInsertRowInTable,
                 texts::SnmpTrapCopyAllFieldsOfSelected,
                 texts::SnmpTrapPasteCopiedFieldsInSelected};
    s.file = &registry::projectFileEntry(project::StepFile::SNMP_Trap);
    s.tables = {
        {texts::SnmpTrapAreYouSureToDelete, texts::SnmpRead, QStringLiteral("TS_SNMP_Read")},
        {texts::SnmpTrapAreYouSureToDelete, texts::SnmpWrite, QStringLiteral("TS_SNMP_Write")}};
    return s;
}

}  // namespace

TFSNMP_Trap_Access::TFSNMP_Trap_Access(AppContext& ctx, QWidget* parent)
    : RuleTableWindow(ctx, snmpSetup(), {}, parent) {
    buildControls();
    Set_Lang();
}

void TFSNMP_Trap_Access::buildControls() {
    for (int i = 0; i < 2; ++i) {
        // The numbers are computed before the hook is installed, so the hook has texts to serve
        // from the first paint.
        renumber(i);
        RuleGridModel* m = model(i);
        // Grid row r shows m_numbers[i][r - 1], so row 1 shows element 0; row 0 and rows past the
        // vector's end show empty text.
        m->setNumberHook([this, i](int gridRow) {
            const auto& n = m_numbers[i];
            return gridRow >= 1 && gridRow <= static_cast<int>(n.size())
                       ? qs(n[static_cast<std::size_t>(gridRow - 1)])
                       : QString();
        });
        // Loading, row operations and a click on an Enable cell all pass through here.
        const int enable = table(i).schema().enableColumn;
        connect(m, &QAbstractItemModel::dataChanged, this,
                [this, i, enable](const QModelIndex& from, const QModelIndex& to) {
                    // A change spanning columns 2 to 5 with Enable at 3 renumbers the page; a
                    // change confined to column 6 does not.
                    if (from.column() <= enable && enable <= to.column())
                        renumber(i);
                });
    }
}

void TFSNMP_Trap_Access::renumber(int i) {
    // The whole page is recomputed, then only column 0 is refreshed, so the view reads the hook
    // again.
    m_numbers[i] = tables::snmpRowNumbers(table(i));
    model(i)->refreshColumn(0);
}

void TFSNMP_Trap_Access::prepareTables() {
    // The Read and Write pages keep Position in different columns, but both get the same choice
    // list.
    table(0).setItems(tables::snmp_read::Position, tables::snmpPositionItems());
    table(1).setItems(tables::snmp_write::Position, tables::snmpPositionItems());
}

void writeSampleSnmpTrap(const AppContext& ctx) {
    using namespace tables;
    // Cells are written from column 1 on, leaving the index column 0 to the renumbering.
    const auto fill = [](common::RuleTable& t, int row, const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c)
            t.setCell(row, static_cast<int>(c) + 1, cells[c]);
    };
    common::RuleTable read(snmpReadSchema());
    fill(read, 1,
         {"Y", "public", "Int", "Y", "N", "N", "", "0", "0", "16", "speed", "192.168.1.125", "None",
          "Line speed"});
    fill(read, 2,
         {"Y", "public", "Int", "N", "Y", "Y", "1000", "2", "0", "32", "temperature",
          "192.168.1.125", "Float * 10", "Oven temperature"});
    fill(read, 3,
         {"N", "public", "Int", "Y", "N", "N", "", "6", "3", "1", "alarm", "192.168.1.126", "None",
          "Alarm bit (spare)"});
    fill(read, 4,
         {"Y", "Private", "String", "Y", "N", "Y", "5000", "10", "0", "16", "batchName",
          "10.0.0.20", "None", "Batch name"});
    common::RuleTable write(snmpWriteSchema());
    fill(write, 1, {"Y", "private", "Int", "100", "0", "16", "setpoint", "None", "Speed setpoint"});
    fill(write, 2,
         {"Y", "private", "Int", "102", "0", "32", "limit", "Float / 10", "Temperature limit"});
    fill(write, 3, {"Y", "Private", "String", "110", "0", "12", "recipe", "None", "Recipe name"});
    (void)common::saveRuleFile(ctx.state.filePath(project::StepFile::SNMP_Trap), snmpTrapFile(),
                               {&read, &write});
}

}  // namespace quillon::gui
