/*
 * Builds the import preview dialog from a Content and answers ask() with it. The dialog shows the
 * summary, the problem text if there is one and a read-only grid of the rows, with Import offered
 * only when importable and Cancel always. When a test answer is set, ask() shows nothing and
 * answers from process-wide state. That state keeps the answer until setTestAnswer changes it and
 * records the content of the last call.
 */
#include "gui/widgets/csv_import_preview.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/widgets/app_context.h"

namespace quillon::gui {

namespace {

// Process-wide test state: a set answer makes ask() skip the dialog, and shown holds the content
// of the last call answered that way.
struct Seam {
    std::optional<bool> answer;
    CsvImportPreview::Content shown;
};
Seam& seam() {
    static Seam s;
    return s;
}

}  // namespace

CsvImportPreview::CsvImportPreview(QWidget* parent, const AppContext& ctx, const Content& content)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TFCsvImportPreview"));
    setWindowTitle(ctx.text(texts::EdsConnectionImportCsv2));
    auto* layout = new QVBoxLayout(this);
    auto* summary = new QLabel(content.summary, this);
    summary->setObjectName(QStringLiteral("L_Summary"));
    summary->setWordWrap(true);
    layout->addWidget(summary);
    if (!content.problem.isEmpty()) {
        auto* problem = new QLabel(content.problem, this);
        problem->setObjectName(QStringLiteral("L_Problem"));
        problem->setWordWrap(true);
        problem->setStyleSheet(QStringLiteral("color: #b00020;"));
        layout->addWidget(problem);
    }
    // The grid appears only when there are rows; its column count comes from headers, not from the
    // rows.
    if (!content.rows.empty()) {
        auto* grid = new QTableWidget(static_cast<int>(content.rows.size()),
                                      static_cast<int>(content.headers.size()), this);
        grid->setObjectName(QStringLiteral("ACG_Preview"));
        grid->setHorizontalHeaderLabels(content.headers);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int r = 0; r < static_cast<int>(content.rows.size()); ++r)
            for (int c = 0; c < content.rows[static_cast<std::size_t>(r)].size(); ++c)
                grid->setItem(r, c,
                              new QTableWidgetItem(content.rows[static_cast<std::size_t>(r)][c]));
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        layout->addWidget(grid, 1);
    }
    auto* buttons = new QDialogButtonBox(this);
    // Without importable content there is no accept button, so the dialog can only be cancelled.
    if (content.importable) {
        QPushButton* ok = buttons->addButton(ctx.text(texts::Import), QDialogButtonBox::AcceptRole);
        ok->setObjectName(QStringLiteral("Btn_Import"));
    }
    QPushButton* cancel =
        buttons->addButton(ctx.text(texts::EdsConnectionCancel2), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(720, 420);
}

bool CsvImportPreview::ask(QWidget* parent, const AppContext& ctx, const Content& content) {
    Seam& s = seam();
    if (s.answer) {
        s.shown = content;
        // Even a queued yes gives false when the content is not importable, matching the dialog,
        // which then has no Import button.
        return *s.answer && content.importable;
    }
    CsvImportPreview dialog(parent, ctx, content);
    // Closing the window counts as a rejection; true needs both Import and importable content.
    return dialog.exec() == QDialog::Accepted && content.importable;
}

void CsvImportPreview::setTestAnswer(std::optional<bool> answer) {
    seam().answer = answer;
    // Clears the recorded content as well, so lastShown only reflects calls made after this.
    seam().shown = {};
}

const CsvImportPreview::Content& CsvImportPreview::lastShown() {
    return seam().shown;
}

}  // namespace quillon::gui
