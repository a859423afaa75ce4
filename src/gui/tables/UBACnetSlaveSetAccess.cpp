/*
 * Configures the shared rule-table window for the two BACnet tables of BACnet_Slave_SetAccess.xml
 * and adds behaviour on top of it. The setup names the file, both pages and the button texts. Each
 * time prepareTables runs, it reads ParGen.xml and swaps either table's schema when the
 * description limit calls for another one. A dataChanged hook on the write table fills Length from
 * a chosen data type, and a double click on an Eng. Unit cell goes through the unit picker.
 * writeSampleBacnet saves fixed sample rows for both pages.
 */
#include "gui/tables/UBACnetSlaveSetAccess.h"

#include "core/tables/bacnet_tables.h"
#include "gui/tables/UBACnet_Eng_Unit.h"
#include "gui/widgets/rule_grid_model.h"
#include "gui/widgets/rule_grid_view.h"

namespace quillon::gui {

namespace {

RuleTableWindowSetup bacnetSetup() {
    RuleTableWindowSetup s;
    s.className = QStringLiteral("TFBACnetSlaveSetAccess");
    s.clientSize = {764, 337};
    s.captionText = texts::BacnetAccessBacnetSetAccess;
    s.descText = texts::BacnetAccessBacnetSetAccess2;
    s.buttons = {texts::BacnetAccessOk,
                 texts::BacnetAccessCancel,
                 texts::BacnetAccessDeleteRow,
                 texts::BacnetAccessInsertRow,
                 texts::BacnetAccessCopyRow,
                 texts::BacnetAccessPasteRow,
                 texts::BacnetAccessConfirmAndSaveSnmpTrap,
                 texts::BacnetAccessExitWithoutSaveSnmpTrap,
                 texts::BacnetAccessDeleteSelectedRowInTable,
                 texts::BacnetAccessInsertRowInTable,
                 texts::BacnetAccessCopyAllFieldsOfSelected,
                 texts::BacnetAccessPasteCopiedFieldsInSelected};
    // Only the address of the registry entry is kept, so that entry must outlive the window.
    s.file = &registry::projectFileEntry(project::StepFile::BACnet_Slave_SetAccess);
    // Table 0 is the read page and table 1 the write page; buildControls hooks model(1) and
    // prepareTables pairs schemas with indices in this same order.
    s.tables = {{texts::BacnetAccessAreYouSureToDelete, texts::BacnetInRead,
                 QStringLiteral("TS_BACnet_in_Read")},
                {texts::BacnetAccessAreYouSureToDelete, texts::BacnetInWrite,
                 QStringLiteral("TS_BACnet_in_Write")}};
    return s;
}

}  // namespace

TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess(AppContext& ctx, QWidget* parent)
    : RuleTableWindow(ctx, bacnetSetup(), {}, parent) {
    buildControls();
    Set_Lang();
}

void TFBACnetSlaveSetAccess::buildControls() {
    using tables::bacnet_col::DataType;
    using tables::bacnet_col::Length;
    // A data type chosen in one write cell sets that row's Length; loads and row operations
    // change whole ranges and leave it alone.
    RuleGridModel* m = model(1);
    connect(m, &QAbstractItemModel::dataChanged, this,
            [this, m](const QModelIndex& from, const QModelIndex& to) {
                // m_settingLength stops the hook from reacting to its own Length write below.
                // Also, from != to skips multi-cell changes such as loads and row operations, so
                // only a single edited DataType cell gets through.
                if (m_settingLength || from != to || from.column() != DataType)
                    return;
                const int row = RuleGridModel::gridRow(from);
                // When bacnetWriteLength gives no value for the chosen type, Length is left as it
                // is.
                if (auto length = tables::bacnetWriteLength(table(1).cell(row, DataType))) {
                    m_settingLength = true;
                    // The write goes through the model, so the view learns of it; the flag is
                    // cleared right after, so later user edits are seen again.
                    m->setData(m->cellIndex(row, Length), qs(*length), Qt::EditRole);
                    m_settingLength = false;
                }
            });
}

void TFBACnetSlaveSetAccess::prepareTables() {
    const auto descLimit = tables::bacnetDescLimit(
        common::XmlFile::read(m_ctx.state.filePath(project::StepFile::ParGen), m_ctx.texts));
    if (!descLimit)
        refuseToOpen(descLimit.error().message);
    // If refuseToOpen returns, a failed read counts as no limit, because descLimit then tests
    // false.
    m_descLimit = descLimit && *descLimit;
    const common::TableSchema* schemas[] = {&tables::bacnetReadSchema(m_descLimit),
                                            &tables::bacnetWriteSchema(m_descLimit)};
    for (int i = 0; i < 2; ++i) {
        // Schemas are compared by address. A table is rebuilt from the new schema only when the
        // address differs, and then the model and grid must be reshaped as well, or they would
        // still show the old columns.
        if (&table(i).schema() != schemas[i]) {
            table(i) = common::RuleTable(*schemas[i]);
            model(i)->reshape();
            grid(i)->applySchema();
        }
        // The Position choices are set again on every opening, including on a table that was just
        // rebuilt.
        table(i).setItems(tables::bacnet_col::Position, tables::bacnetPositionItems());
    }
    setCurrentTable(0);
}

void TFBACnetSlaveSetAccess::DblClickCell(int tableIndex, int gridRow, int gridColumn) {
    // Grid row 0 and every column other than Eng. Unit are ignored.
    if (gridRow < 1 || gridColumn != tables::bacnet_col::EngUnit)
        return;
    RuleGridModel* m = model(tableIndex);
    const QString cell = qs(table(tableIndex).cell(gridRow, gridColumn));
    TFBACnet_Eng_Unit picker(m_ctx, this);
    // On Cancel the picker gives nothing, and the cell stays unchanged.
    if (auto picked = picker.pick(cell))
        m->setData(m->cellIndex(gridRow, gridColumn), *picked, Qt::EditRole);
}

void writeSampleBacnet(const AppContext& ctx) {
    using namespace tables;
    // Cells are written from column 1 on, so column 0 is never touched; cells[0] goes into column
    // 1.
    const auto fill = [](common::RuleTable& t, int row, const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c)
            t.setCell(row, static_cast<int>(c) + 1, cells[c]);
    };
    common::RuleTable read(bacnetReadSchema());
    fill(read, 1, {"Analog Input", "62", "0", "0", "2", "N", "Temperature_Room_North"});
    fill(read, 2, {"Analog Input", "29", "2", "0", "2", "N", "Humidity_Room_North"});
    fill(read, 3, {"Binary Input", "95", "4", "0", "1", "N", "Door_Contact"});
    fill(read, 4, {"Multi State Input", "95", "5", "0", "1", "N", "Fan_Stage"});
    fill(read, 5, {"Accumulator", "19", "6", "0", "4", "N", "Energy_Meter"});
    common::RuleTable write(bacnetWriteSchema());
    fill(write, 1, {"Analog Out", "62", "0", "0", "4", "N", "Setpoint_Room_North"});
    fill(write, 2, {"Binary Value", "95", "4", "3", "1", "N", "Pump_Enable"});
    fill(write, 3, {"Large Analog Value", "98", "5", "0", "8", "N", "Valve_Position"});
    (void)common::saveRuleFile(ctx.state.filePath(project::StepFile::BACnet_Slave_SetAccess),
                               bacnetFile(), {&read, &write});
}

}  // namespace quillon::gui
