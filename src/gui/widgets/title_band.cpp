/*
 * Builds a fixed-height frame that holds two stacked grey labels: a large code line over a bold
 * description, both based on the window font. setCode and setDescription only replace the text of
 * the labels.
 */
#include "gui/widgets/title_band.h"

#include <QLabel>
#include <QVBoxLayout>

#include "gui/widgets/style.h"

namespace quillon::gui {

TitleBand::TitleBand(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("P_Title"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 6, 16, 6);
    layout->setSpacing(0);
    m_code = new QLabel(this);
    m_code->setObjectName(QStringLiteral("L_SW_Code"));
    QFont big = style::windowFont();
    // Replaces windowFont's 8-point size with 32 pixels, so the code line's height does not follow
    // the screen's DPI.
    big.setPixelSize(32);
    m_code->setFont(big);
    m_desc = new QLabel(this);
    m_desc->setObjectName(QStringLiteral("L_SW_Desc"));
    QFont bold = style::windowFont();
    bold.setBold(true);
    m_desc->setFont(bold);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, style::kGreyText);
    m_code->setPalette(p);
    m_desc->setPalette(p);
    layout->addWidget(m_code);
    layout->addWidget(m_desc);
    // A fixed vertical policy keeps the band at its size hint when the window grows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TitleBand::setCode(const QString& code) {
    m_code->setText(code);
}
void TitleBand::setDescription(const QString& desc) {
    m_desc->setText(desc);
}

}  // namespace quillon::gui
