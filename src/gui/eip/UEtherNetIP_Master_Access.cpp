/*
 * Edits the scan list through the generic rule-table window and adds three helpers around it: EDS
 * import, network browse and an online check. Each helper runs as a modal dialog through
 * execDialog, so tests can answer it. Every helper first commits the grid's pending edit, then
 * writes into the ScanList returned by scanList(), then refreshes the model and moves the cursor
 * to the row it touched. The model's dataChanged and modelReset signals redraw the input/output
 * area picture, so every cell change reaches it, including the ones these helpers make. Target
 * configurations attached to rows are kept only while the window is open and are dropped on save
 * and on close.
 */
#include "gui/eip/UEtherNetIP_Master_Access.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/eip/data_seg_edit.h"
#include "core/eip/eds_folder.h"
#include "core/eip/eds_import.h"
#include "core/eip/io_areas.h"
#include "core/eip/scan_list_checks.h"
#include "core/image/bank_image.h"
#include "gui/eip/UBrowseNetwork.h"
#include "gui/eip/UEtherNetIP_Data_Seg.h"
#include "gui/eip/UEtherNetIP_EDS.h"
#include "gui/eip/io_area_view.h"
#include "gui/eip/online_check_dialog.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/rule_grid_model.h"
#include "gui/widgets/rule_grid_view.h"

namespace quillon::gui {

namespace {

// Window set-up for the base class: size, caption texts, the button captions in the order the base
// class takes them, the rules file entry and a single table with its delete question.
RuleTableWindowSetup scanListSetup() {
    RuleTableWindowSetup s;
    s.className = QStringLiteral("TFEtherNetIP_Master_Access");
    // The table window's 1180 x 337, plus the strip of the area picture.
    s.clientSize = QSize(1180, 337 + 52);
    s.gridHeight = 228;
    s.captionText = texts::ScanListSetEtherNetIpSlavesAccess;
    s.descText = texts::ScanListSetEtherNetIpSlavesAccess2;
    s.buttons = {texts::ScanListOk,
                 texts::ScanListCancel,
                 texts::ScanListDeleteRow,
                 texts::ScanListInsertRow,
                 texts::ScanListCopyRow,
                 texts::ScanListPasteRow,
                 texts::ScanListConfirmAndSaveMqttSet,
                 texts::ScanListExitWithoutSaveMqttSet,
                 texts::ScanListDeleteSelectedRowInTable,
                 texts::ScanListInsertRowInTable,
                 texts::ScanListCopyAllFieldsOfSelected,
                 texts::ScanListPasteCopiedFieldsInSelected};
    s.file = &registry::projectFileEntry(project::StepFile::EtherNetIP_Master_Rules);
    RuleTableWindowSetup::Table t;
    t.deleteQuestionText = texts::ScanListAreYouSureToDelete;
    s.tables.push_back(std::move(t));
    return s;
}

// The one table the window edits; scanList() casts the base class's table() back to eip::ScanList,
// which holds only because this vector's single entry is a ScanList.
std::vector<std::unique_ptr<common::RuleTable>> scanListTables() {
    std::vector<std::unique_ptr<common::RuleTable>> v;
    v.push_back(std::make_unique<eip::ScanList>());
    return v;
}

}  // namespace

// execDialog defaults to a plain modal exec(), and tests replace the member after construction.
// buildControls runs before Set_Lang so that the new buttons get their texts.
TFEtherNetIP_Master_Access::TFEtherNetIP_Master_Access(AppContext& ctx, QWidget* parent)
    : RuleTableWindow(ctx, scanListSetup(), scanListTables(), parent),
      execDialog([](QDialog& d) { return d.exec(); }) {
    buildControls();
    Set_Lang();
}

void TFEtherNetIP_Master_Access::buildControls() {
    // N, Enable and IP Address stay in view while the grid scrolls sideways.
    grid()->setFrozenColumns(eip::kColIpAddress + 1);
    // Each extra button is made the same way: framed, fixed size, a glyph icon and an object name.
    // Its text comes later from Set_Lang.
    m_import = new FlatButton(buttonRow()->parentWidget());
    m_import->setObjectName(QStringLiteral("Btn_Import_EDS"));
    m_import->setIcon(FlatButton::glyphIcon(FlatButton::Glyph::Import, 20));
    static_cast<FlatButton*>(m_import)->setFramed(true);
    m_import->setFixedSize(110, 28);
    // After the six standard buttons, before the closing stretch.
    buttonRow()->insertWidget(6, m_import);
    connect(m_import, &QAbstractButton::clicked, this,
            &TFEtherNetIP_Master_Access::Btn_Import_EDSClick);
    m_browseButton = new FlatButton(buttonRow()->parentWidget());
    m_browseButton->setObjectName(QStringLiteral("Btn_Browse_Network"));
    m_browseButton->setIcon(FlatButton::glyphIcon(FlatButton::Glyph::Network, 20));
    static_cast<FlatButton*>(m_browseButton)->setFramed(true);
    m_browseButton->setFixedSize(130, 28);
    buttonRow()->insertWidget(7, m_browseButton);
    connect(m_browseButton, &QAbstractButton::clicked, this,
            &TFEtherNetIP_Master_Access::Btn_Browse_NetworkClick);
    m_onlineCheckButton = new FlatButton(buttonRow()->parentWidget());
    m_onlineCheckButton->setObjectName(QStringLiteral("Btn_Online_Check"));
    m_onlineCheckButton->setIcon(FlatButton::glyphIcon(FlatButton::Glyph::Network, 20));
    static_cast<FlatButton*>(m_onlineCheckButton)->setFramed(true);
    m_onlineCheckButton->setFixedSize(130, 28);
    buttonRow()->insertWidget(8, m_onlineCheckButton);
    connect(m_onlineCheckButton, &QAbstractButton::clicked, this,
            &TFEtherNetIP_Master_Access::Btn_Online_CheckClick);

    // The picture is made before the colour hook and the signal connections below, since
    // updateIoAreas returns early while m_ioView is null. If the body's layout is not a
    // QVBoxLayout, the view is still made as a child of body() but placed in no layout.
    m_ioView = new IoAreaView(m_ctx.texts, body());
    if (auto* layout = qobject_cast<QVBoxLayout*>(body()->layout())) {
        // Between the grid and the buttons.
        auto* strip = new QWidget(body());
        strip->setObjectName(QStringLiteral("P_IoAreas"));
        auto* h = new QHBoxLayout(strip);
        h->setContentsMargins(8, 6, 8, 2);
        h->addWidget(m_ioView);
        // count() - 1 puts the strip in front of the last item of the body layout.
        layout->insertWidget(layout->count() - 1, strip);
    }
    RuleGridModel* m = model();
    // A Data Segment generated from a target configuration shows the editor's value colour: a
    // double click opens the editor there.
    m->setColorHook([this](int row, int column) {
        // Only Data Segment cells of rows 1..kScanListRows that have a target configuration get
        // the colour; every other cell gets an invalid QColor.
        if (column == eip::kColDataSegment && row >= 1 && row <= eip::kScanListRows &&
            scanList().targetConf(row))
            return TFEtherNetIP_Data_Seg::kValueColour;
        return QColor();
    });
    // Both single edits and whole reloads rebuild the areas from the cells.
    connect(m, &QAbstractItemModel::dataChanged, this, [this] { updateIoAreas(); });
    connect(m, &QAbstractItemModel::modelReset, this, [this] { updateIoAreas(); });
    updateIoAreas();
}

TFEtherNetIP_Master_Access::~TFEtherNetIP_Master_Access() = default;

eip::ScanList& TFEtherNetIP_Master_Access::scanList() const {
    return static_cast<eip::ScanList&>(table());
}

void TFEtherNetIP_Master_Access::Set_Lang() {
    // The base texts are set first; the null checks let this run while the extra buttons are not
    // yet made.
    RuleTableWindow::Set_Lang();
    if (m_import) {
        m_import->setText(m_ctx.text(texts::ImportEds));
        m_import->setToolTip(m_ctx.text(texts::ImportSlaveEtherNetIpFrom));
    }
    if (m_browseButton) {
        m_browseButton->setText(m_ctx.text(texts::BrowseNetwork));
        m_browseButton->setToolTip(m_ctx.text(texts::FindEtherNetIpSlavesThat));
    }
    if (m_onlineCheckButton) {
        m_onlineCheckButton->setText(m_ctx.text(texts::OnlineCheck));
        m_onlineCheckButton->setToolTip(m_ctx.text(texts::CheckEnabledRowsAgainstAdapters));
    }
}

void TFEtherNetIP_Master_Access::afterLoad() {
    // Each load resets both area sizes to kScanListAreaBytes before the picture is redrawn from
    // the loaded cells.
    Num_Byte_In = eip::kScanListAreaBytes;
    Num_Byte_Out = eip::kScanListAreaBytes;
    updateIoAreas();
}

void TFEtherNetIP_Master_Access::afterSave() {
    // After a save the per-row target configurations are cleared. The Data Segment colour and the
    // double-click editor then no longer apply to those rows, since both check targetConf(row).
    scanList().clearTargetConfs();
}

void TFEtherNetIP_Master_Access::done(int result) {
    // The configurations live only while the window is open; the next opening reloads them.
    scanList().clearTargetConfs();
    RuleTableWindow::done(result);
}

void TFEtherNetIP_Master_Access::updateIoAreas() {
    if (!m_ioView)
        return;
    // computeIoAreas reads the cells through the lambda during this call only; the lambda holds t
    // by reference.
    const eip::ScanList& t = scanList();
    m_ioView->setAreas(
        eip::computeIoAreas([&t](int r, int c) -> std::string_view { return t.cell(r, c); }));
}

void TFEtherNetIP_Master_Access::Btn_Import_EDSClick() {
    // Commits the cell being edited, so its value is in the scan list before the import looks for
    // a free row.
    grid()->commitEditing();
    // With no remembered EDS folder the dialog opens in the program's directory. The folder of a
    // chosen file is remembered for the next time.
    const QString folder = m_ctx.memory.edsFolder.isEmpty() ? qs(m_ctx.state.Dir_Exe.string())
                                                            : m_ctx.memory.edsFolder;
    const QString file = FileDialog::getOpenFileName(this, m_ctx.text(texts::ImportEds), folder,
                                                     QStringLiteral("EtherNet/IP EDS (*.eds)"));
    if (file.isEmpty())
        return;
    m_ctx.memory.edsFolder = QFileInfo(file).absolutePath();
    // Row 0 asks importFromEds for the first free row.
    importFromEds(file, 0);
}

int TFEtherNetIP_Master_Access::importFromEds(const QString& file, int row) {
    // The connection selection is a dialog made for this one call. A cancel, or no chosen
    // connection, returns 0 without touching the scan list.
    TFEtherNEtIP_EDS eds(m_ctx, this);
    eds.EDS_FileName = file;
    if (execDialog(eds) != QDialog::Accepted)
        return 0;
    const auto chosen = eds.selectedConnection();
    if (!chosen)
        return 0;

    const eip::UserNumberFormat format = userNumberFormat();
    // The user's decimal separator is passed as one character, and ',' is used when the format
    // gives none; a format whose decimal is "." passes '.'.
    const char decimal = format.decimal.empty() ? ',' : format.decimal[0];
    const auto outcome =
        row == 0 ? eip::importEdsConnection(scanList(), ss(file), eds.device(), *chosen, decimal)
                 : eip::importEdsConnectionIntoRow(scanList(), row, ss(file), eds.device(), *chosen,
                                                   decimal);
    // Row 0 from either import means that no row was filled.
    if (outcome.row == 0) {
        // Nothing changed; say why rather than leave the user wondering.
        MessageBox::information(this, m_ctx.text(texts::NoFreeRowEveryRow));
        return 0;
    }
    // With EDS_Fill_Cells set, the filled row is passed on to prefillImportedRow together with the
    // device, the connection and the file.
    if (m_ctx.state.EDS_Fill_Cells)
        eip::prefillImportedRow(scanList(), outcome, eds.device(), *chosen, ss(file));
    // The model is refreshed before the cursor moves, so the grid shows the imported values.
    model()->refresh();
    grid()->setCurrentCell(outcome.row, eip::kColIpAddress);
    // An import can fill a row and still carry an error. The refusal is shown after the row is
    // placed, and the row number is still returned.
    if (outcome.error)
        eds.showRefusal(this, qs(outcome.error->message));
    return outcome.row;
}

void TFEtherNetIP_Master_Access::Btn_Online_CheckClick() {
    grid()->commitEditing();
    TFOnlineCheck check(m_ctx, this);
    // The rows come from the grid's current cells, not from the saved file, and are compiled the
    // way the image compiler reads them. Port and timeout come from the public members.
    check.start(image::compiledRows(eip::storedScanListRows(scanList())), onlineCheckPort,
                onlineCheckTimeoutMs);
    if (execDialog(check) != QDialog::Accepted)
        return;
    const int row = check.chosenRow();
    // chosenRow is a 1-based scan-list row, so the model index and selectRow use row - 1. A value
    // outside 1..kScanListRows moves nothing.
    if (row >= 1 && row <= eip::kScanListRows) {
        grid()->setCurrentIndex(model()->index(row - 1, eip::kColIpAddress));
        grid()->selectRow(row - 1);
        grid()->setFocus();
    }
}

void TFEtherNetIP_Master_Access::Btn_Browse_NetworkClick() {
    grid()->commitEditing();
    TFBrowseNetwork browse(m_ctx, this);
    if (execDialog(browse) != QDialog::Accepted)
        return;
    // A cancelled browse, or no selected adapter, leaves the scan list as it is.
    const auto adapter = browse.selectedAdapter();
    if (!adapter)
        return;
    // firstFreeScanRow returns 0 when every row has an IP Address or an Instance T > O, as the
    // message below says.
    const int row = eip::firstFreeScanRow(scanList());
    if (row == 0) {
        MessageBox::information(
            this, QStringLiteral("No free row: every row has an IP Address or an Instance T > O."));
        return;
    }
    // The row's Enable and Enable Key boxes stay the user's.
    scanList().setCell(row, eip::kColIpAddress, adapter->ip);
    // The electronic key is written only when one could be made from the identity; otherwise that
    // cell is left untouched.
    if (const std::string key = eip::adapterElectronicKey(adapter->identity); !key.empty())
        scanList().setCell(row, eip::kColElectronicKey, key);
    model()->refresh();
    grid()->setCurrentCell(row, eip::kColIpAddress);

    // The EDS offer needs an EDS folder. Without one, or without a matching file, the browse ends
    // with only the IP address and the key filled.
    if (m_ctx.state.EDS_Folder.empty())
        return;
    const auto eds = eip::findEdsForAdapter(m_ctx.state.EDS_Folder, adapter->identity);
    if (!eds)
        return;
    const QString file = qs(eds->string());
    // On yes, the import goes into the row just filled instead of the first free one, because
    // importFromEds takes a non-zero row as its target.
    if (MessageBox::question(
            this, m_ctx.text(texts::AnEdsFileDescribesThis) + QFileInfo(file).fileName()))
        importFromEds(file, row);
}

void TFEtherNetIP_Master_Access::DblClickCell(int /*tableIndex*/, int gridRow, int gridColumn) {
    // Only Data Segment cells of rows 1..kScanListRows react, and only when that row has a target
    // configuration.
    if (gridRow < 1 || gridRow > eip::kScanListRows || gridColumn != eip::kColDataSegment)
        return;
    auto& slot = scanList().targetConf(gridRow);
    if (!slot)
        return;
    grid()->commitEditing();
    TFEtherNetIP_Data_Seg editor(m_ctx, this);
    // The editor works on a copy, so Cancel leaves the row's configuration unchanged.
    editor.TC = eip::CopyTargetConf(*slot);
    const int result = execDialog(editor);
    if (result == QDialog::Accepted && slot) {
        // On accept, the edited values go back into the slot and the cell text is rebuilt from the
        // configuration. The dataChanged for that one cell also redraws the area picture, through
        // the connection made in buildControls.
        eip::takeBackValues(*slot, editor.TC);
        scanList().setCell(gridRow, eip::kColDataSegment, slot->GetConfigStrData());
        const QModelIndex index = model()->cellIndex(gridRow, eip::kColDataSegment);
        emit model()->dataChanged(index, index);
    }
    // The double click goes on to open the cell's in-place editor; close it again.
    QTimer::singleShot(0, grid(), [g = grid()] { g->commitEditing(); });
}

}  // namespace quillon::gui
