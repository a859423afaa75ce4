#include "gui/widgets/modal_window.h"

#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/widgets/message_box.h"
#include "gui/widgets/style.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {

ModalWindow::ModalWindow(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    style::applyWindowStyle(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_title = new TitleBand(this);
    m_title->setCode(qs(m_ctx.state.SW_Code));
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("P_Body"));
    layout->addWidget(m_title);
    layout->addWidget(m_body, 1);
}

void ModalWindow::showEvent(QShowEvent* event) {
    // Spontaneous events are the window system re-showing a window (e.g. after minimising);
    // only the program's own show loads the model.
    if (!event->spontaneous()) {
        FormShow();
        fitScreen();
    }
    QDialog::showEvent(event);
}

void ModalWindow::fitScreen() {
    // No window is larger than the screen it opens on: a wider or taller one shrinks to it
    // (its grids and scroll areas take what is left) and moves inside it.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen || m_ctx.keepDesignSize)
        return;
    const QRect room = screen->availableGeometry();
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize most(std::max(100, room.width() - frame.width()),
                     std::max(100, room.height() - frame.height()));
    if (width() <= most.width() && height() <= most.height())
        return;
    setMinimumSize(std::min(minimumWidth(), most.width()),
                   std::min(minimumHeight(), most.height()));
    setMaximumSize(std::min(maximumWidth(), most.width()),
                   std::min(maximumHeight(), most.height()));
    resize(std::min(width(), most.width()), std::min(height(), most.height()));
    move(room.topLeft());
}

void ModalWindow::reject() {
    if (isVisible() && hasUnsavedChanges() &&
        !MessageBox::question(this, m_ctx.text(texts::TheChangesHaveNotBeen)))
        return;
    QDialog::reject();
}

}  // namespace quillon::gui
