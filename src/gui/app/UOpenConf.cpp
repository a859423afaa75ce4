#include "gui/app/UOpenConf.h"

#include <QLabel>
#include <QListWidget>

#include "core/project/projects.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {

TFOpenConf::TFOpenConf(AppContext& ctx, QWidget* parent) : ModalWindow(ctx, parent) {
    setObjectName(QStringLiteral("FOpenConf"));
    buildControls();
    Set_Lang();
}

void TFOpenConf::buildControls() {
    setFixedSize(377, 351);
    QWidget* b = body();
    m_label1 = new QLabel(b);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->move(16, 8);
    m_list = new QListWidget(b);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setGeometry(16, 26, 345, 206);
    m_ok = new FlatButton(b);
    m_ok->setObjectName(QStringLiteral("Btn_OK"));
    m_ok->setFramed(true);
    m_ok->setGeometry(16, 242, 110, 28);
    m_ok->setIconSize(QSize(18, 18));
    m_ok->setIcon(FlatButton::glyphIcon(FlatButton::Glyph::Ok, 18));
    m_cancel = new FlatButton(b);
    m_cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    m_cancel->setFramed(true);
    m_cancel->setGeometry(134, 242, 110, 28);
    m_cancel->setIconSize(QSize(18, 18));
    m_cancel->setIcon(FlatButton::glyphIcon(FlatButton::Glyph::Cancel, 18));
    connect(m_list, &QListWidget::currentTextChanged, this,
            [this](const QString& name) { m_nameConf = name; });
    // A double click on a name opens it, as users of file lists expect.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_ok, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TFOpenConf::Set_Lang() {
    setWindowTitle(m_ctx.text(200));
    titleBand()->setDescription(m_ctx.text(201));
    m_label1->setText(m_ctx.text(202));
    m_label1->adjustSize();
    m_list->setToolTip(m_ctx.text(205));
    m_ok->setText(m_ctx.text(203));
    m_ok->setToolTip(m_ctx.text(206));
    m_cancel->setText(m_ctx.text(204));
    m_cancel->setToolTip(m_ctx.text(207));
}

void TFOpenConf::FormShow() {
    const std::vector<std::string> names = listProjects(m_ctx.state.Dir_Projects);
    m_sl.clear();
    for (const auto& n : names)
        m_sl << qs(n);
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_list->addItems(m_sl);
    const int sel = preselectedProject(names, m_ctx.state);
    if (sel < 0) {
        m_nameConf.clear();
        return;
    }
    m_list->setCurrentRow(sel);
    m_nameConf = m_sl.at(sel);
}

}  // namespace quillon::gui
