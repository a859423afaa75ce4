#include "gui/widgets/rule_table_window.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/rule_grid_model.h"
#include "gui/widgets/rule_grid_view.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {

RuleTableWindow::RuleTableWindow(AppContext& ctx, RuleTableWindowSetup setup,
                                 std::vector<std::unique_ptr<RuleTable>> tables, QWidget* parent)
    : RuleTableWindow(Subclass{}, ctx, std::move(setup), std::move(tables), parent) {
    constructed();
}

RuleTableWindow::RuleTableWindow(Subclass, AppContext& ctx, RuleTableWindowSetup setup,
                                 std::vector<std::unique_ptr<RuleTable>> tables, QWidget* parent)
    : ModalWindow(ctx, parent), m_setup(std::move(setup)), m_tables(std::move(tables)) {
    setObjectName(m_setup.className);
}

// The file schema and the tables made from it (their rows take memory) wait with the controls.
void RuleTableWindow::buildControls() {
    if (m_tables.empty() && m_setup.file)
        for (const TableSchema* s : m_setup.file->tables)
            m_tables.push_back(std::make_unique<RuleTable>(*s));
    m_setup.tables.resize(m_tables.size());
    m_doCopy.assign(m_tables.size(), false);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_tables.size() > 1) {
        m_tabs = new QTabWidget(body());
        m_tabs->setObjectName(QStringLiteral("PC_Tables"));
        layout->addWidget(m_tabs, 1);
    }
    for (std::size_t i = 0; i < m_tables.size(); ++i) {
        auto* model = new RuleGridModel(*m_tables[i], m_ctx.texts, this);
        auto* grid = new RuleGridView(m_ctx.state, m_tabs ? static_cast<QWidget*>(m_tabs) : body());
        grid->setObjectName(QString::fromStdString(m_tables[i]->schema().gridName));
        grid->setRuleModel(model);
        grid->setMinimumHeight(m_setup.gridHeight > 0 ? std::min(m_setup.gridHeight, 120) : 120);
        const int tableIndex = static_cast<int>(i);
        connect(grid, &RuleGridView::cellDoubleClicked, this,
                [this, tableIndex](int row, int col) { DblClickCell(tableIndex, row, col); });
        if (m_tabs) {
            auto* page = new QWidget(m_tabs);
            page->setObjectName(m_setup.tables[i].tabName);
            auto* pageLayout = new QVBoxLayout(page);
            pageLayout->setContentsMargins(0, 0, 0, 0);
            pageLayout->addWidget(grid);
            m_tabs->addTab(page, QString());
        } else {
            layout->addWidget(grid, 1);
        }
        m_models.push_back(model);
        m_grids.push_back(grid);
    }

    auto* bottom = new QWidget(body());
    bottom->setObjectName(QStringLiteral("P_Buttons"));
    bottom->setFixedHeight(40);
    m_buttonRow = new QHBoxLayout(bottom);
    m_buttonRow->setContentsMargins(16, 6, 16, 6);
    m_buttonRow->setSpacing(8);
    using G = FlatButton::Glyph;
    connect(addButton("Btn_OK", int(G::Ok)), &QAbstractButton::clicked, this,
            &RuleTableWindow::Btn_OKClick);
    connect(addButton("Btn_Cancel", int(G::Cancel)), &QAbstractButton::clicked, this,
            &RuleTableWindow::Btn_CancelClick);
    connect(addButton("Btn_DelRow", int(G::DeleteRow)), &QAbstractButton::clicked, this,
            &RuleTableWindow::Btn_DelRowClick);
    connect(addButton("Btn_InsRow", int(G::InsertRow)), &QAbstractButton::clicked, this,
            &RuleTableWindow::Btn_InsRowClick);
    connect(addButton("Btn_CopyRow", int(G::CopyRow)), &QAbstractButton::clicked, this,
            &RuleTableWindow::Btn_CopyRowClick);
    connect(addButton("Btn_PasteRow", int(G::PasteRow)), &QAbstractButton::clicked, this,
            &RuleTableWindow::Btn_PasteRowClick);
    m_buttonRow->addStretch(1);
    layout->addWidget(bottom);

    if (m_setup.clientSize.isValid())
        resize(m_setup.clientSize);
}

RuleTableWindow::~RuleTableWindow() = default;

const RuleTableWindow& RuleTableWindow::built() const {
    const_cast<RuleTableWindow*>(this)->ensureBuilt();
    return *this;
}

int RuleTableWindow::tableCount() const {
    return static_cast<int>(built().m_tables.size());
}

RuleTable& RuleTableWindow::table(int i) const {
    return *built().m_tables[static_cast<std::size_t>(i)];
}

RuleGridModel* RuleTableWindow::model(int i) const {
    return built().m_models[static_cast<std::size_t>(i)];
}

RuleGridView* RuleTableWindow::grid(int i) const {
    return built().m_grids[static_cast<std::size_t>(i)];
}

bool RuleTableWindow::Do_Copy(int i) const {
    return built().m_doCopy[static_cast<std::size_t>(i)];
}

QHBoxLayout* RuleTableWindow::buttonRow() const {
    return built().m_buttonRow;
}

QAbstractButton* RuleTableWindow::addButton(const char* name, int glyph) {
    FlatButton* b = FlatButton::dialogButton(m_buttonRow->parentWidget(), name,
                                             static_cast<FlatButton::Glyph>(glyph));
    m_buttonRow->addWidget(b);
    m_buttons.push_back(b);
    return b;
}

QAbstractButton* RuleTableWindow::button(const QString& objectName) const {
    return findChild<QAbstractButton*>(objectName);
}

void RuleTableWindow::Set_Lang() {
    setWindowTitle(m_ctx.text(m_setup.captionText));
    titleBand()->setDescription(m_ctx.text(m_setup.descText));
    const RuleTableButtonTexts& t = m_setup.buttons;
    const int captions[] = {t.ok, t.cancel, t.delRow, t.insRow, t.copyRow, t.pasteRow};
    const int hints[] = {t.okHint,     t.cancelHint,  t.delRowHint,
                         t.insRowHint, t.copyRowHint, t.pasteRowHint};
    for (std::size_t i = 0; i < m_buttons.size() && i < 6; ++i) {
        m_buttons[i]->setText(m_ctx.text(captions[i]));
        m_buttons[i]->setToolTip(m_ctx.text(hints[i]));
    }
    for (auto* m : m_models)
        m->refreshHeaders();
    if (m_tabs)
        for (int i = 0; i < m_tabs->count(); ++i)
            m_tabs->setTabText(i, m_ctx.text(m_setup.tables[static_cast<std::size_t>(i)].tabText));
}

std::filesystem::path RuleTableWindow::filePath() const {
    return m_setup.filePath ? m_setup.filePath(m_ctx.state) : std::filesystem::path();
}

int RuleTableWindow::currentTable() const {
    return m_tabs ? m_tabs->currentIndex() : 0;
}

void RuleTableWindow::setCurrentTable(int i) {
    ensureBuilt();
    if (m_tabs)
        m_tabs->setCurrentIndex(i);
}

void RuleTableWindow::FormShow() {
    ensureBuilt();
    for (auto& t : m_tables)
        t->reset();
    prepareTables();
    std::vector<RuleTable*> tables;
    for (auto& t : m_tables)
        tables.push_back(t.get());
    const std::filesystem::path path = filePath();
    bool failed = false;
    if (m_openRefusal) {
        failed = true;
        const QString message = qs(*m_openRefusal);
        m_openRefusal.reset();
        QTimer::singleShot(0, this, [this, message] {
            MessageBox::error(this, message);
            reject();
        });
    } else if (m_setup.file && !path.empty()) {
        auto loaded = loadRuleFile(path, *m_setup.file, tables, m_ctx.texts);
        if (!loaded) {
            // The file stays untouched: the window closes instead of offering an empty table
            // whose OK would overwrite it.
            failed = true;
            const QString message = qs(loaded.error().message);
            QTimer::singleShot(0, this, [this, message] {
                MessageBox::error(this, message);
                reject();
            });
        } else if (const int surplus = loaded->totalSurplus(); surplus > 0) {
            const QString message = qs(surplusRowsMessage(path, surplus, m_ctx.texts));
            QTimer::singleShot(0, this,
                               [this, message] { MessageBox::information(this, message); });
        }
    }
    std::fill(m_doCopy.begin(), m_doCopy.end(), false);
    for (auto* m : m_models)
        m->refresh();
    if (!failed)
        afterLoad();
    for (auto* g : m_grids) {
        g->clearSelection();
        g->setCurrentCell(1, 1);
        g->scrollToTop();
    }
    if (!m_grids.empty())
        m_grids[static_cast<std::size_t>(currentTable())]->setFocus();
}

std::optional<std::string> RuleTableWindow::Controllo_dati() {
    ensureBuilt();
    for (std::size_t i = 0; i < m_tables.size(); ++i) {
        const TableCheck& check = m_setup.tables[i].check;
        if (!check)
            continue;
        if (auto msg = check(*m_tables[i], m_ctx.texts))
            return msg;
    }
    return std::nullopt;
}

void RuleTableWindow::Btn_OKClick() {
    for (auto* g : m_grids)
        g->commitEditing();
    if (auto msg = Controllo_dati()) {
        MessageBox::error(this, qs(*msg));
        return;
    }
    if (!m_setup.file)
        return;
    std::vector<const RuleTable*> tables;
    for (auto& t : m_tables)
        tables.push_back(t.get());
    if (Status st = saveRuleFile(filePath(), *m_setup.file, tables, m_ctx.texts)) {
        MessageBox::error(this, qs(st->message));
        return;
    }
    afterSave();
    accept();
}

void RuleTableWindow::Btn_CancelClick() {
    reject();
}

void RuleTableWindow::Btn_DelRowClick() {
    const int t = currentTable();
    const int row = grid(t)->currentGridRow();
    if (row < 1)
        return;
    const int question = m_setup.tables[static_cast<std::size_t>(t)].deleteQuestionText;
    if (!MessageBox::question(this, m_ctx.text(question) + QString::number(row)))
        return;
    Grid_Delete_Row(table(t), row);
    model(t)->refresh();
}

void RuleTableWindow::Btn_InsRowClick() {
    const int t = currentTable();
    const int row = grid(t)->currentGridRow();
    if (row < 1)
        return;
    Grid_Insert_Row(table(t), row, table(t).schema().insertWritesEnable);
    model(t)->refresh();
}

void RuleTableWindow::Btn_CopyRowClick() {
    const int t = currentTable();
    const int row = grid(t)->currentGridRow();
    if (row < 1)
        return;
    Grid_Copy_Row(table(t), row, m_ctx.state.Copy_Row_List);
    std::fill(m_doCopy.begin(), m_doCopy.end(), false);
    m_doCopy[static_cast<std::size_t>(t)] = true;
}

void RuleTableWindow::Btn_PasteRowClick() {
    const int t = currentTable();
    const int row = grid(t)->currentGridRow();
    if (row < 1)
        return;
    const PasteOutcome outcome = Grid_Paste_Row(
        table(t), row, m_doCopy[static_cast<std::size_t>(t)], m_ctx.state.Copy_Row_List,
        [this] { return MessageBox::question(this, m_ctx.text(1100)); });
    if (const int text = pasteErrorText(outcome); text >= 0)
        MessageBox::error(this, m_ctx.text(text));
    model(t)->refresh();
}

}  // namespace quillon::gui
