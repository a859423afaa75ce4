/*
 * Shows the result of checking compiled scan-list rows against the adapters on the network. start
 * fills one grid row per compiled row and hands the rows to a net::OnlineChecker. The checker's
 * rowFinished and finished signals then fill in each row's device and result, and finally the
 * summary. A double click on a result row stores its scan-list row number and accepts the dialog,
 * while Close rejects it. Every way of closing goes through done, which cancels the checker.
 */
#include "gui/eip/online_check_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/widgets/app_context.h"
#include "net/online_checker.h"

namespace quillon::gui {

namespace {

// The grid columns in order; kColumns is their count.
enum Column { kRow, kIp, kDevice, kResult, kColumns };

// Marks a row whose check found a problem.
const QColor kProblemColour(255, 214, 214);
const QColor kWarningColour(255, 243, 205);

}  // namespace

TFOnlineCheck::TFOnlineCheck(AppContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_checker(new net::OnlineChecker(this)) {
    setObjectName(QStringLiteral("FOnlineCheck"));
    setWindowTitle(m_ctx.text(texts::OnlineCheck));
    resize(820, 380);
    auto* v = new QVBoxLayout(this);
    m_promise = new QLabel(m_ctx.text(texts::EachEnabledRowIsChecked) + QStringLiteral("\n") +
                               m_ctx.text(texts::TheCheckRunsOnRows),
                           this);
    m_promise->setWordWrap(true);
    v->addWidget(m_promise);
    m_progress = new QProgressBar(this);
    v->addWidget(m_progress);
    m_grid = new QTableWidget(0, kColumns, this);
    m_grid->setObjectName(QStringLiteral("Grid_Results"));
    m_grid->setHorizontalHeaderLabels({m_ctx.text(texts::Row),
                                       m_ctx.text(texts::OnlineCheckIpAddress),
                                       m_ctx.text(texts::Device), m_ctx.text(texts::Result)});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setWordWrap(true);
    m_grid->setToolTip(m_ctx.text(texts::DoubleClickRowToGo));
    v->addWidget(m_grid, 1);
    auto* h = new QHBoxLayout;
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("L_Summary"));
    h->addWidget(m_summary, 1);
    m_cancel = new QPushButton(m_ctx.text(texts::OnlineCheckCancel), this);
    m_cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    m_close = new QPushButton(m_ctx.text(texts::Close), this);
    m_close->setObjectName(QStringLiteral("Btn_Close"));
    h->addWidget(m_cancel);
    h->addWidget(m_close);
    v->addLayout(h);

    connect(m_cancel, &QPushButton::clicked, this, &TFOnlineCheck::cancel);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_checker, &net::OnlineChecker::rowFinished, this, &TFOnlineCheck::rowFinished);
    connect(m_checker, &net::OnlineChecker::finished, this, &TFOnlineCheck::allFinished);
    // The scan-list row number is read from the item's UserRole data, not from the grid's row
    // index.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int gridRow, int) {
        if (const QTableWidgetItem* item = m_grid->item(gridRow, kRow)) {
            m_chosenRow = item->data(Qt::UserRole).toInt();
            accept();
        }
    });
}

TFOnlineCheck::~TFOnlineCheck() = default;

void TFOnlineCheck::done(int result) {
    // Cancelling here stops a running check whichever button or key closes the dialog.
    cancel();
    QDialog::done(result);
}

bool TFOnlineCheck::isRunning() const {
    return m_checker->isRunning();
}

void TFOnlineCheck::start(std::vector<image::CompiledRow> rows, quint16 port, int timeoutMs) {
    // A check still running from an earlier start is cancelled before the grid is rebuilt.
    cancel();
    m_grid->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const image::CompiledRow& r = rows[static_cast<std::size_t>(i)];
        auto* number = new QTableWidgetItem(QString::number(r.rowNumber));
        // Stored so that a double click can report the scan-list row, while the grid row is only
        // the position in the list.
        number->setData(Qt::UserRole, static_cast<int>(r.rowNumber));
        m_grid->setItem(i, kRow, number);
        m_grid->setItem(
            i, kIp,
            new QTableWidgetItem(
                QStringLiteral("%1.%2.%3.%4").arg(r.ip[0]).arg(r.ip[1]).arg(r.ip[2]).arg(r.ip[3])));
        m_grid->setItem(i, kDevice, new QTableWidgetItem);
        m_grid->setItem(i, kResult, new QTableWidgetItem(m_ctx.text(texts::Checking)));
    }
    // The maximum is kept at least 1, because with no rows a 0..0 range would make QProgressBar
    // show a busy indicator. With no rows, Cancel stays disabled and the summary says there is
    // nothing to check.
    m_progress->setRange(0, std::max<int>(1, static_cast<int>(rows.size())));
    m_progress->setValue(0);
    m_cancel->setEnabled(!rows.empty());
    m_summary->setText(rows.empty() ? m_ctx.text(texts::NoEnabledRowToCheck) : QString());
    m_checker->start(std::move(rows), port, timeoutMs);
}

void TFOnlineCheck::cancel() {
    m_checker->cancel();
}

void TFOnlineCheck::rowFinished(int index) {
    const auto& results = m_checker->results();
    // Indexes outside the results or outside the grid are ignored.
    if (index < 0 || index >= static_cast<int>(results.size()) || index >= m_grid->rowCount())
        return;
    const image::RowCheckResult& r = results[static_cast<std::size_t>(index)];
    if (r.identity)
        m_grid->item(index, kDevice)
            ->setText(QStringLiteral("%1 (%2)").arg(
                QString::fromStdString(eip::adapterNameOnOneLine(*r.identity)),
                QString::fromStdString(eip::adapterRevisionText(*r.identity))));
    m_grid->item(index, kResult)->setText(QString::fromStdString(image::rowCheckSummary(r)));
    // A problem outweighs a warning. A row with neither gets an invalid colour, which becomes an
    // empty brush and clears any earlier background.
    const QColor colour = !r.problems.empty()   ? kProblemColour
                          : !r.warnings.empty() ? kWarningColour
                                                : QColor();
    for (int c = 0; c < kColumns; ++c) {
        m_grid->item(index, c)->setBackground(colour.isValid() ? QBrush(colour) : QBrush());
        // Every cell of the row repeats the result text as its tool tip, so hovering anywhere on
        // the row shows the result.
        m_grid->item(index, c)->setToolTip(m_grid->item(index, kResult)->text());
    }
    m_grid->resizeRowToContents(index);
    // One step per finished row.
    m_progress->setValue(m_progress->value() + 1);
}

void TFOnlineCheck::allFinished() {
    const auto& results = m_checker->results();
    int problems = 0;
    // Only rows with problems count as failed, so rows with warnings count as OK. Example: 5
    // results with 1 problem give the summary arguments 5, 4 and 1.
    for (const auto& r : results)
        if (!r.problems.empty())
            ++problems;
    // The bar ends full whatever number of rowFinished calls came before.
    m_progress->setValue(m_progress->maximum());
    m_cancel->setEnabled(false);
    if (!results.empty())
        m_summary->setText(m_ctx.text(texts::EnabledRowsCheckedOkWith)
                               .arg(results.size())
                               .arg(static_cast<int>(results.size()) - problems)
                               .arg(problems));
    emit checkFinished();
}

}  // namespace quillon::gui
