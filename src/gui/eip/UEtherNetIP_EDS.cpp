#include "gui/eip/UEtherNetIP_EDS.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/pick_grid.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {

namespace {

constexpr int kColumns = 9;
constexpr int kFirstHeaderText = 2306;
constexpr int kWidths[kColumns] = {90, 200, 220, 95, 110, 95, 110, 110, 110};

}  // namespace

TFEtherNEtIP_EDS::TFEtherNEtIP_EDS(AppContext& ctx, QWidget* parent) : ModalWindow(ctx, parent) {
    setObjectName(QStringLiteral("TFEtherNEtIP_EDS"));
    buildControls();
    Set_Lang();
}

void TFEtherNEtIP_EDS::buildControls() {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_grid = makePickGrid(body(), kWidths);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { Btn_OKClick(); });
    layout->addWidget(m_grid, 1);

    auto* fillRow = new QWidget(body());
    auto* fillLayout = new QHBoxLayout(fillRow);
    fillLayout->setContentsMargins(12, 6, 12, 0);
    m_fillCells = new QCheckBox(fillRow);
    m_fillCells->setObjectName(QStringLiteral("CB_Fill_Cells"));
    fillLayout->addWidget(m_fillCells);
    fillLayout->addStretch(1);
    layout->addWidget(fillRow);

    m_ok = FlatButton::dialogButton(body(), "Btn_OK", FlatButton::Glyph::Ok);
    m_cancel = FlatButton::dialogButton(body(), "Btn_Cancel", FlatButton::Glyph::Cancel);
    layout->addWidget(FlatButton::buttonStrip(body(), {m_ok, m_cancel}));
    connect(m_ok, &QAbstractButton::clicked, this, &TFEtherNEtIP_EDS::Btn_OKClick);
    connect(m_cancel, &QAbstractButton::clicked, this, &TFEtherNEtIP_EDS::Btn_CancelClick);

    // Closes the window as cancelled, after it has shown, when nothing decoded.
    m_close = new QTimer(this);
    m_close->setObjectName(QStringLiteral("TClose"));
    m_close->setInterval(10);
    m_close->setSingleShot(true);
    connect(m_close, &QTimer::timeout, this, [this] {
        m_close->stop();
        MessageBox::error(this, m_ctx.text(2315));
        reject();
    });

    resize(1150, 337);
}

void TFEtherNEtIP_EDS::Set_Lang() {
    setWindowTitle(m_ctx.text(2300));
    titleBand()->setDescription(m_ctx.text(2301));
    m_ok->setText(m_ctx.text(2302));
    m_ok->setToolTip(m_ctx.text(2304));
    m_cancel->setText(m_ctx.text(2303));
    m_cancel->setToolTip(m_ctx.text(2305));
    m_fillCells->setText(m_ctx.text(2459));
    QStringList headers;
    for (int c = 0; c < kColumns; ++c)
        headers << m_ctx.text(kFirstHeaderText + c);
    m_grid->setHorizontalHeaderLabels(headers);
}

void TFEtherNEtIP_EDS::showEvent(QShowEvent* event) {
    ModalWindow::showEvent(event);
    // Centred on the screen rather than on the scan list.
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TFEtherNEtIP_EDS::FormShow() {
    m_close->stop();
    m_fillCells->setChecked(m_ctx.state.EDS_Fill_Cells);
    m_eds = eip::readEdsConnectionsFile(ss(EDS_FileName));
    ShowDatainGrid();
}

void TFEtherNEtIP_EDS::ShowDatainGrid() {
    m_grid->clearContents();
    m_grid->setRowCount(static_cast<int>(m_eds.List_Conn.size()));
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const auto cells = eip::connectionGridRow(m_eds.List_Conn[static_cast<std::size_t>(r)]);
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(qs(cells[static_cast<std::size_t>(c)]));
            item->setToolTip(item->text());
            m_grid->setItem(r, c, item);
        }
    }
    if (m_grid->rowCount() > 0) {
        m_grid->selectRow(0);
        m_grid->setFocus();
    } else {
        m_close->start();
    }
}

std::optional<eip::TConnData> TFEtherNEtIP_EDS::selectedConnection() const {
    const int r = m_grid->currentRow();
    if (r < 0 || r >= static_cast<int>(m_eds.List_Conn.size()))
        return std::nullopt;
    return m_eds.List_Conn[static_cast<std::size_t>(r)];
}

void TFEtherNEtIP_EDS::Btn_OKClick() {
    if (!selectedConnection())
        return;
    m_ctx.state.EDS_Fill_Cells = m_fillCells->isChecked();
    accept();
}

void TFEtherNEtIP_EDS::Btn_CancelClick() {
    reject();
}

}  // namespace quillon::gui
