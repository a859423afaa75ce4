/*
 * Runs the Browse Network dialog. A net::IdentityBrowser searches the address typed in, and each
 * adapter it reports is appended both to m_adapters and as a grid row, so a row index is also an
 * index into m_adapters. Btn_SearchClick parses the address and starts the browser with timeoutMs.
 * A 50 ms timer moves the progress bar by elapsed time until the browser's finished signal,
 * handled by searchFinished. FormShow resets the dialog and proposes an address from the saved
 * ParGen file, and done stops the browser and timer however the dialog closes.
 */
#include "gui/eip/UBrowseNetwork.h"

#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/params/pargen_file.h"
#include "gui/widgets/file_dialog.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/pick_grid.h"
#include "gui/widgets/title_band.h"
#include "net/identity_browser.h"

namespace quillon::gui {

namespace {

constexpr int kColumns = 7;
// The seven header texts are consecutive ids starting here; Set_Lang adds the column number.
constexpr int kFirstHeaderText = texts::BrowseIpAddress;
// Column widths in pixels, in the order adapterCells returns its cells.
constexpr int kWidths[kColumns] = {120, 220, 80, 90, 100, 80, 110};

// The columns of one adapter: IP address, product name, vendor ID, device type, product code,
// revision, serial number.
QStringList adapterCells(const eip::FoundAdapter& a) {
    const eip::AdapterIdentity& id = a.identity;
    return {qs(a.ip),
            qs(eip::adapterNameOnOneLine(id)),
            QString::number(id.vendorId),
            QString::number(id.deviceType),
            QString::number(id.productCode),
            qs(eip::adapterRevisionText(id)),
            qs(eip::adapterSerialText(id))};
}

}  // namespace

// The browser and the timer are made in the initializer list, parented to the window, because
// buildControls connects to them.
TFBrowseNetwork::TFBrowseNetwork(AppContext& ctx, QWidget* parent)
    : ModalWindow(ctx, parent),
      m_browser(new net::IdentityBrowser(this)),
      m_tick(new QTimer(this)) {
    setObjectName(QStringLiteral("TFBrowseNetwork"));
    buildControls();
    // After buildControls, because it sets texts on the controls made there.
    Set_Lang();
}

void TFBrowseNetwork::buildControls() {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QWidget(body());
    auto* g = new QGridLayout(top);
    g->setContentsMargins(10, 8, 10, 8);
    m_addressLabel = new QLabel(top);
    m_address = new QLineEdit(top);
    m_address->setObjectName(QStringLiteral("E_Address"));
    m_address->setMinimumWidth(200);
    m_search = new FlatButton(top);
    m_search->setObjectName(QStringLiteral("Btn_Search"));
    m_search->setIcon(FlatButton::glyphIcon(FlatButton::Glyph::Network, 20));
    static_cast<FlatButton*>(m_search)->setFramed(true);
    m_search->setFixedSize(110, 28);
    m_progress = new QProgressBar(top);
    m_progress->setObjectName(QStringLiteral("PB_Search"));
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(10);
    m_status = new QLabel(top);
    m_status->setObjectName(QStringLiteral("L_Status"));
    m_folderButton = new FlatButton(top);
    m_folderButton->setObjectName(QStringLiteral("Btn_EDS_Folder"));
    m_folderButton->setIcon(FlatButton::glyphIcon(FlatButton::Glyph::Open, 20));
    static_cast<FlatButton*>(m_folderButton)->setFramed(true);
    m_folderButton->setFixedSize(110, 28);
    m_folder = new QLabel(top);
    m_folder->setObjectName(QStringLiteral("L_EDS_Folder"));
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Row 0 holds the address, Search, progress and status; row 1 puts the folder button under
    // Search and the folder path across columns 3 and 4, which take the spare width.
    g->addWidget(m_addressLabel, 0, 0);
    g->addWidget(m_address, 0, 1);
    g->addWidget(m_search, 0, 2);
    g->addWidget(m_progress, 0, 3);
    g->addWidget(m_status, 0, 4);
    g->addWidget(m_folderButton, 1, 2);
    g->addWidget(m_folder, 1, 3, 1, 2);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(4, 1);
    layout->addWidget(top);

    m_grid = makePickGrid(body(), kWidths);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // A double-click goes through Btn_OKClick, so it still needs a selected row.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { Btn_OKClick(); });
    layout->addWidget(m_grid, 1);

    m_ok = FlatButton::dialogButton(body(), "Btn_OK", FlatButton::Glyph::Ok);
    m_cancel = FlatButton::dialogButton(body(), "Btn_Cancel", FlatButton::Glyph::Cancel);
    layout->addWidget(FlatButton::buttonStrip(body(), {m_ok, m_cancel}));

    connect(m_search, &QAbstractButton::clicked, this, &TFBrowseNetwork::Btn_SearchClick);
    connect(m_address, &QLineEdit::returnPressed, this, &TFBrowseNetwork::Btn_SearchClick);
    connect(m_folderButton, &QAbstractButton::clicked, this, &TFBrowseNetwork::Btn_EDS_FolderClick);
    connect(m_ok, &QAbstractButton::clicked, this, &TFBrowseNetwork::Btn_OKClick);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // adapterFound gives an index into the browser's results; the row is appended in arrival
    // order.
    connect(m_browser, &net::IdentityBrowser::adapterFound, this, [this](int index) {
        addRow(m_browser->results().adapters()[static_cast<std::size_t>(index)]);
    });
    connect(m_browser, &net::IdentityBrowser::finished, this, &TFBrowseNetwork::searchFinished);
    m_tick->setInterval(50);
    // Elapsed milliseconds since Search, capped at the bar's maximum (timeoutMs). Example: with
    // timeoutMs 3000, after 1200 ms the bar stands at 1200; past 3000 it stays full.
    connect(m_tick, &QTimer::timeout, this, [this] {
        m_progress->setValue(static_cast<int>(std::min<qint64>(
            QDateTime::currentMSecsSinceEpoch() - m_started, m_progress->maximum())));
    });

    resize(860, 337);
}

TFBrowseNetwork::~TFBrowseNetwork() = default;

void TFBrowseNetwork::Set_Lang() {
    setWindowTitle(m_ctx.text(texts::BrowseEtherNetIpNetwork));
    titleBand()->setDescription(m_ctx.text(texts::BrowseEtherNetIpNetwork));
    m_addressLabel->setText(m_ctx.text(texts::AddressAddrPort));
    m_search->setText(m_ctx.text(texts::BrowseSearch));
    m_search->setToolTip(m_ctx.text(texts::SendRequestAndListEtherNet));
    m_folderButton->setText(m_ctx.text(texts::EdsFolder));
    m_folderButton->setToolTip(m_ctx.text(texts::ChooseFolderOfEdsFiles));
    m_ok->setText(m_ctx.text(texts::ScanListOk));
    m_cancel->setText(m_ctx.text(texts::ScanListCancel));
    QStringList headers;
    for (int c = 0; c < kColumns; ++c)
        headers << m_ctx.text(kFirstHeaderText + c);
    m_grid->setHorizontalHeaderLabels(headers);
    // The count is refreshed only after a search has ended or canned rows were shown; an empty
    // status, and the Searching text while a search runs, are left as they are.
    if (!m_browser->isRunning() && !m_status->text().isEmpty())
        m_status->setText(m_ctx.text(texts::SlavesFound) + QString::number(m_adapters.size()));
}

void TFBrowseNetwork::FormShow() {
    // Stopped first, so a search from an earlier opening cannot add rows to the reset grid.
    m_browser->stop();
    m_tick->stop();
    m_adapters.clear();
    m_grid->setRowCount(0);
    m_progress->setValue(0);
    m_status->clear();
    // The EtherNet/IP side's subnet broadcast; sent only when the user presses Search.
    params::ParGen pargen;
    if (!m_ctx.state.filePath(project::StepFile::ParGen).empty())
        if (auto loaded = params::loadParGen(m_ctx.state.filePath(project::StepFile::ParGen)))
            pargen = *loaded;
    const auto broadcast =
        eip::subnetBroadcast(pargen.EtherNetIP_Master.IP, pargen.EtherNetIP_Master.SM);
    m_address->setText(broadcast ? qs(*broadcast) : QStringLiteral("255.255.255.255"));
    showFolder();
}

void TFBrowseNetwork::showFolder() {
    m_folder->setText(QDir::toNativeSeparators(qs(m_ctx.state.EDS_Folder)));
}

void TFBrowseNetwork::Btn_SearchClick() {
    // An address that does not parse only shows an error; the rows from the last search stay.
    const auto target = eip::parseBrowseTarget(ss(m_address->text().trimmed()));
    if (!target) {
        MessageBox::error(this, m_ctx.text(texts::ErrorAddressMustBeIpv4));
        return;
    }
    m_adapters.clear();
    m_grid->setRowCount(0);
    // If the browser cannot start, its error is shown and the grid stays empty.
    if (!m_browser->start(*target, timeoutMs)) {
        MessageBox::error(this, m_browser->errorString());
        return;
    }
    // Search stays disabled until searchFinished, so a second search cannot start while one runs.
    m_search->setEnabled(false);
    m_status->setText(m_ctx.text(texts::Searching));
    m_progress->setRange(0, timeoutMs);
    m_progress->setValue(0);
    m_started = QDateTime::currentMSecsSinceEpoch();
    m_tick->start();
}

void TFBrowseNetwork::searchFinished() {
    m_tick->stop();
    m_progress->setValue(m_progress->maximum());
    m_search->setEnabled(true);
    m_status->setText(m_ctx.text(texts::SlavesFound) + QString::number(m_adapters.size()));
    // The first row is selected only if the user has not picked one while the search ran.
    if (m_grid->rowCount() > 0 && m_grid->currentRow() < 0)
        m_grid->selectRow(0);
}

void TFBrowseNetwork::addRow(const eip::FoundAdapter& adapter) {
    // The adapter and its row are added together, keeping row r and m_adapters[r] the same
    // adapter.
    m_adapters.push_back(adapter);
    const int r = m_grid->rowCount();
    m_grid->setRowCount(r + 1);
    const QStringList cells = adapterCells(adapter);
    for (int c = 0; c < kColumns; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        // The tooltip repeats the text, which a narrow column may cut off.
        item->setToolTip(cells[c]);
        m_grid->setItem(r, c, item);
    }
}

void TFBrowseNetwork::showCannedAdapters(const std::vector<eip::FoundAdapter>& adapters) {
    // Appended without clearing, after any rows already there.
    for (const auto& a : adapters)
        addRow(a);
    m_progress->setRange(0, timeoutMs);
    m_progress->setValue(timeoutMs);
    m_status->setText(m_ctx.text(texts::SlavesFound) + QString::number(m_adapters.size()));
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(0);
}

void TFBrowseNetwork::Btn_EDS_FolderClick() {
    const QString dir = FileDialog::getExistingDirectory(
        this, m_ctx.text(texts::ChooseFolderOfEdsFiles), qs(m_ctx.state.EDS_Folder));
    // An empty result means the chooser was cancelled; the folder stays as it was.
    if (dir.isEmpty())
        return;
    // Stored in the shared program state, so the choice outlives this dialog.
    m_ctx.state.EDS_Folder = ss(dir);
    showFolder();
}

std::optional<eip::FoundAdapter> TFBrowseNetwork::selectedAdapter() const {
    const int r = m_grid->currentRow();
    // Also returns nothing when no row is current (-1).
    if (r < 0 || r >= static_cast<int>(m_adapters.size()))
        return std::nullopt;
    return m_adapters[static_cast<std::size_t>(r)];
}

void TFBrowseNetwork::Btn_OKClick() {
    if (!selectedAdapter())
        return;
    accept();
}

// Covers accept, reject and closing the window alike.
void TFBrowseNetwork::done(int result) {
    // Closing ends the listening; nothing arrives for a closed window.
    m_browser->stop();
    m_tick->stop();
    ModalWindow::done(result);
}

}  // namespace quillon::gui
