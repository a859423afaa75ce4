#include "gui/widgets/modal_window.h"

#include <QShowEvent>
#include <QVBoxLayout>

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
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

}  // namespace quillon::gui
