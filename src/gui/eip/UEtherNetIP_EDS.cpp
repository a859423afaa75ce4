/*
 * Reads the EDS file named in EDS_FileName on each FormShow and shows its connections in a grid so
 * the user can pick one. Showing runs in a fixed order: it keeps the decoded connections and the
 * three stated values of each, diagnoses the file separately, sets the texts, then fills the grid.
 * When no row results, a single-shot timer started after filling explains the refusal and rejects
 * the window. OK accepts only when a row is selected, and only then stores the fill-cells choice
 * in the application state.
 */
#include "gui/eip/UEtherNetIP_EDS.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/eip/eds_assembly.h"
#include "core/eip/eds_display.h"
#include "core/eip/eds_import.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/pick_grid.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {

namespace {

// Connection, name, help, what the import fills (sizes, RPI), then the path and headers.
constexpr int kColumns = 12;
// Header text ids in column order; kGridRowColumn sends the cells of connectionGridRow to columns
// 0–2 and 6–11, which leaves columns 3–5 for the stated values.
constexpr int kHeaderTexts[kColumns] = {texts::Connection,
                                        texts::ConnectionName,
                                        texts::HelpString,
                                        texts::SizeOT,
                                        texts::SizeTO,
                                        texts::RpiMs,
                                        texts::EdsConnectionInstanceOT,
                                        texts::EdsConnectionConnPointOT,
                                        texts::EdsConnectionInstanceTO,
                                        texts::EdsConnectionConnPointTO,
                                        texts::EdsConnectionDimHeaderOT,
                                        texts::EdsConnectionDimHeaderTO};
// Initial pixel width of each column, in the same order as kHeaderTexts.
constexpr int kWidths[kColumns] = {85, 150, 170, 75, 75, 65, 90, 105, 90, 105, 110, 110};
// Where the cells of connectionGridRow go (its cells 1 and 2 are shown without quotes).
constexpr int kGridRowColumn[9] = {0, 1, 2, 6, 7, 8, 9, 10, 11};
// The stated values of m_stated go to columns 3, 4 and 5, in that order: Size O > T, Size T > O,
// RPI.
constexpr int kFirstStatedColumn = 3;

// A value the EDS does not give shows as an empty cell; for example, nullopt gives "" and 16 gives
// "16".
QString statedText(std::optional<std::int64_t> v) {
    return v ? QString::number(*v) : QString();
}

}  // namespace

// Set_Lang needs the controls made by buildControls, so it must run after it.
TFEtherNEtIP_EDS::TFEtherNEtIP_EDS(AppContext& ctx, QWidget* parent) : ModalWindow(ctx, parent) {
    setObjectName(QStringLiteral("TFEtherNEtIP_EDS"));
    buildControls();
    Set_Lang();
}

void TFEtherNEtIP_EDS::buildControls() {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // A file read with warnings: how many, and the list on request.
    m_notice = new QWidget(body());
    m_notice->setObjectName(QStringLiteral("P_Warnings"));
    auto* noticeLayout = new QHBoxLayout(m_notice);
    noticeLayout->setContentsMargins(12, 4, 12, 4);
    auto* icon = new QLabel(m_notice);
    const int iconSize = icon->fontMetrics().height();
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize));
    noticeLayout->addWidget(icon);
    m_noticeText = new QLabel(m_notice);
    m_noticeText->setObjectName(QStringLiteral("L_Warnings"));
    m_showWarnings = new QPushButton(m_notice);
    m_showWarnings->setObjectName(QStringLiteral("Btn_Show_Warnings"));
    m_showWarnings->setAutoDefault(false);  // Enter takes the selected connection
    connect(m_showWarnings, &QAbstractButton::clicked, this, &TFEtherNEtIP_EDS::showWarnings);
    noticeLayout->addWidget(m_noticeText);
    noticeLayout->addWidget(m_showWarnings);
    noticeLayout->addStretch(1);
    m_notice->setVisible(false);
    layout->addWidget(m_notice);

    // A double-click on any cell acts as OK on the row it selects.
    m_grid = makePickGrid(body(), kWidths);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { Btn_OKClick(); });
    layout->addWidget(m_grid, 1);

    auto* fillRow = new QWidget(body());
    auto* fillLayout = new QVBoxLayout(fillRow);
    fillLayout->setContentsMargins(12, 6, 12, 0);
    fillLayout->setSpacing(2);
    m_fillCells = new QCheckBox(fillRow);
    m_fillCells->setObjectName(QStringLiteral("CB_Fill_Cells"));
    fillLayout->addWidget(m_fillCells);
    m_fillNote = new QLabel(fillRow);
    m_fillNote->setObjectName(QStringLiteral("L_Fill_Note"));
    m_fillNote->setWordWrap(true);
    // Aligned with the box's text.
    m_fillNote->setContentsMargins(22, 0, 0, 0);
    fillLayout->addWidget(m_fillNote);
    layout->addWidget(fillRow);

    m_ok = FlatButton::dialogButton(body(), "Btn_OK", FlatButton::Glyph::Ok);
    m_cancel = FlatButton::dialogButton(body(), "Btn_Cancel", FlatButton::Glyph::Cancel);
    layout->addWidget(FlatButton::buttonStrip(body(), {m_ok, m_cancel}));
    connect(m_ok, &QAbstractButton::clicked, this, &TFEtherNEtIP_EDS::Btn_OKClick);
    connect(m_cancel, &QAbstractButton::clicked, this, &TFEtherNEtIP_EDS::Btn_CancelClick);

    // Closes the window as cancelled, after it has shown, when nothing decoded.
    m_close = new QTimer(this);
    m_close->setObjectName(QStringLiteral("TClose"));
    // Started only by ShowDatainGrid when there are no rows; it fires once the event loop runs, so
    // the window has shown before the refusal appears over it.
    m_close->setInterval(10);
    m_close->setSingleShot(true);
    connect(m_close, &QTimer::timeout, this, [this] {
        m_close->stop();
        showRefusal(this, m_ctx.text(texts::ErrorNoValidConnectionFound));
        reject();
    });

    resize(1250, 380);
}

// FormShow runs this again after diagnosing, because the notice text carries the warning count of
// the current file.
void TFEtherNEtIP_EDS::Set_Lang() {
    setWindowTitle(m_ctx.text(texts::EtherNetIpEdsDecodeSelect));
    titleBand()->setDescription(m_ctx.text(texts::SelectConnectionToUse));
    m_ok->setText(m_ctx.text(texts::EdsConnectionOk));
    m_ok->setToolTip(m_ctx.text(texts::ConfirmConnectionToUseWith));
    m_cancel->setText(m_ctx.text(texts::EdsConnectionCancel));
    m_cancel->setToolTip(m_ctx.text(texts::ExitWithoutSelectAnyEtherNet));
    m_fillCells->setText(m_ctx.text(texts::FillStartNumTimePoll));
    m_fillNote->setText(m_ctx.text(texts::ATickedElectronicKeyMakes));
    m_showWarnings->setText(m_ctx.text(texts::ShowWarnings));
    // Every "%1" in the translated text becomes the number of warnings found, e.g. 3.
    m_noticeText->setText(
        m_ctx.text(texts::WarningsInThisFileImport)
            .replace(QStringLiteral("%1"), QString::number(m_diagnosis.warnings)));
    QStringList headers;
    for (int c = 0; c < kColumns; ++c)
        headers << m_ctx.text(kHeaderTexts[c]);
    m_grid->setHorizontalHeaderLabels(headers);
}

// Centring needs the window's final size, so it happens after the base class has shown the window.
void TFEtherNEtIP_EDS::showEvent(QShowEvent* event) {
    ModalWindow::showEvent(event);
    // Centred on the screen rather than on the scan list.
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

// Stopping the timer keeps a close left pending from an earlier showing from shutting this one.
void TFEtherNEtIP_EDS::FormShow() {
    m_close->stop();
    m_fillCells->setChecked(m_ctx.state.EDS_Fill_Cells);
    const std::string path = ss(EDS_FileName);
    // Both lists are cleared first, so a file that does not read gives zero rows and triggers the
    // close.
    m_eds = {};
    m_stated.clear();
    if (auto doc = eip::readEdsDocumentFile(path)) {
        m_eds = std::move(doc->connections);
        // The parameter index over the file's text resolves each connection's sizes and RPI;
        // m_stated gets one entry per connection, in List_Conn order, which ShowDatainGrid reads
        // by row number.
        eip::EdsParamsIndex params(doc->text);
        for (const eip::TConnData& c : m_eds.List_Conn) {
            const eip::ConnectionCellValues v = eip::connectionCellValues(c, params);
            m_stated.push_back(
                {statedText(v.numOutput), statedText(v.numInput), statedText(v.timePoll)});
        }
    }
    // The diagnosis runs even when reading failed, so the refusal can name the file's first error.
    m_diagnosis = eip::diagnoseEdsFile(path, m_ctx.texts);
    // The notice shows only when there are connections to pick and at least one warning; with no
    // rows the refusal reports the findings instead.
    m_notice->setVisible(!m_eds.List_Conn.empty() && m_diagnosis.warnings > 0);
    Set_Lang();
    ShowDatainGrid();
}

void TFEtherNEtIP_EDS::ShowDatainGrid() {
    m_grid->clearContents();
    m_grid->setRowCount(static_cast<int>(m_eds.List_Conn.size()));
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const auto i = static_cast<std::size_t>(r);
        auto cells = eip::connectionGridRow(m_eds.List_Conn[i]);
        // Cells 1 and 2 are the name and help columns, shown without their EDS quotes.
        cells[1] = eip::edsUnquoted(cells[1]);
        cells[2] = eip::edsUnquoted(cells[2]);
        // Each cell's full text is also its tooltip, so text cut off by a narrow column stays
        // readable.
        auto put = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setToolTip(text);
            m_grid->setItem(r, column, item);
        };
        for (std::size_t c = 0; c < cells.size(); ++c)
            put(kGridRowColumn[c], qs(cells[c]));
        for (int c = 0; c < 3; ++c)
            put(kFirstStatedColumn + c, m_stated[i][static_cast<std::size_t>(c)]);
    }
    // Selecting row 0 lets Enter or OK take a connection without a click first.
    if (m_grid->rowCount() > 0) {
        m_grid->selectRow(0);
        m_grid->setFocus();
    } else {
        m_close->start();
    }
}

void TFEtherNEtIP_EDS::showWarnings() {
    // The message names only the file, not its full path, followed by the notice line; the full
    // findings go under Details.
    MessageBox::withDetails(
        this, QMessageBox::Warning,
        m_ctx.text(texts::FindingsIn)
                .replace(QStringLiteral("%1"), QFileInfo(EDS_FileName).fileName()) +
            QStringLiteral("\n\n") + m_noticeText->text(),
        qs(eip::edsDiagnosisDetails(m_diagnosis, m_ctx.texts)));
}

// The function is const and parented on `parent`, so callers outside this window can use it for
// their own refusals.
void TFEtherNEtIP_EDS::showRefusal(QWidget* parent, const QString& message) const {
    QString text = message;
    // When the file has no error text, the message stands alone.
    if (const std::string first = eip::firstEdsErrorText(m_diagnosis, m_ctx.texts); !first.empty())
        text += QStringLiteral("\n\n") + qs(first) + QStringLiteral("\n") +
                m_ctx.text(texts::EveryFindingOfFileIs);
    MessageBox::withDetails(parent, QMessageBox::Critical, text,
                            qs(eip::edsDiagnosisDetails(m_diagnosis, m_ctx.texts)));
}

std::optional<eip::TConnData> TFEtherNEtIP_EDS::selectedConnection() const {
    // currentRow is -1 when nothing is selected, which the range check turns into nullopt.
    const int r = m_grid->currentRow();
    if (r < 0 || r >= static_cast<int>(m_eds.List_Conn.size()))
        return std::nullopt;
    return m_eds.List_Conn[static_cast<std::size_t>(r)];
}

void TFEtherNEtIP_EDS::Btn_OKClick() {
    // OK without a selection does nothing; the window stays open and the setting is not stored.
    if (!selectedConnection())
        return;
    m_ctx.state.EDS_Fill_Cells = m_fillCells->isChecked();
    accept();
}

void TFEtherNEtIP_EDS::Btn_CancelClick() {
    // Cancelling leaves EDS_Fill_Cells as it was, whatever the checkbox shows.
    reject();
}

}  // namespace quillon::gui
