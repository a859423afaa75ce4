/*
 * Asks for the name of a new configuration and creates it through project::createProject. The
 * dialog stays open until creation succeeds or the user cancels. FormShow clears the field for
 * each showing.
 */
#include "gui/app/UNew_Project.h"

#include <QLabel>
#include <QLineEdit>

#include "core/project/projects.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/message_box.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {

TFNew_Project::TFNew_Project(AppContext& ctx, QWidget* parent) : ModalWindow(ctx, parent) {
    setObjectName(QStringLiteral("FNew_Project"));
    buildControls();
    Set_Lang();
}

void TFNew_Project::buildControls() {
    setFixedSize(331, 162);
    QWidget* b = body();
    m_label1 = new QLabel(b);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->move(16, 8);
    m_name = new QLineEdit(b);
    m_name->setObjectName(QStringLiteral("E_New_Proj"));
    m_name->setGeometry(16, 26, 299, 22);
    m_ok = new FlatButton(b);
    m_ok->setObjectName(QStringLiteral("Btn_OK"));
    m_ok->setFramed(true);
    m_ok->setGeometry(16, 56, 110, 28);
    m_ok->setIconSize(QSize(18, 18));
    m_ok->setIcon(FlatButton::glyphIcon(FlatButton::Glyph::Ok, 18));
    m_cancel = new FlatButton(b);
    m_cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    m_cancel->setFramed(true);
    m_cancel->setGeometry(134, 56, 110, 28);
    m_cancel->setIconSize(QSize(18, 18));
    m_cancel->setIcon(FlatButton::glyphIcon(FlatButton::Glyph::Cancel, 18));
    connect(m_ok, &QAbstractButton::clicked, this, &TFNew_Project::Btn_OKClick);
    connect(m_name, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TFNew_Project::Set_Lang() {
    setWindowTitle(m_ctx.text(texts::NewConfCreateNewConfiguration));
    titleBand()->setDescription(m_ctx.text(texts::NewConfCreateNewConfiguration2));
    m_label1->setText(m_ctx.text(texts::NameOfNewConfiguration));
    m_label1->adjustSize();
    m_name->setToolTip(m_ctx.text(texts::InsertHereNameOfNew));
    m_ok->setText(m_ctx.text(texts::NewConfOk));
    m_ok->setToolTip(m_ctx.text(texts::ConfirmNameOfNewConfiguration));
    m_cancel->setText(m_ctx.text(texts::NewConfCancel));
    m_cancel->setToolTip(m_ctx.text(texts::CancelNewConfiguration));
}

void TFNew_Project::FormShow() {
    // Each showing starts with an empty, focused field, so a name typed earlier is not offered
    // again.
    m_name->clear();
    m_name->setFocus();
}

void TFNew_Project::Btn_OKClick() {
    const auto created = project::createProject(m_ctx.state, m_ctx.texts, ss(m_name->text()));
    // On failure the message is shown and the typed name stays in the field for correction; only a
    // successful creation accepts the dialog.
    if (!created) {
        MessageBox::error(this, qs(created.error().message));
        return;
    }
    accept();
}

}  // namespace quillon::gui
