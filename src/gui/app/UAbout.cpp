/*
 * Shows the about box: a drawn logo, the software description and codes from the application
 * state, the program's own version, and a link label with the maker's host. buildControls makes
 * the controls once and ends by calling FormShow, which fills the labels that depend on the state.
 * Clicks on the logo or the link label reach eventFilter, which opens the maker's home page for
 * the current software code.
 */
#include "gui/app/UAbout.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/project/version_check.h"
#include "gui/platform/web_links.h"
#include "gui/widgets/flat_button.h"
#include "gui/widgets/style.h"
#include "gui/widgets/title_band.h"

namespace quillon::gui {

namespace {

QString fromView(std::string_view v) {
    return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}

QLabel* makeLabel(QWidget* parent, const char* name, int x, int y, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    l->adjustSize();
    return l;
}

}  // namespace

// Every coordinate is a fraction of size, so any size gives the same picture. The corner radii are
// 18% of the side, e.g. 29.16 px at 162.
QPixmap TFAbout::makerLogo(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(style::kPressed);
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);
    // Two arrows passing each other: a converter between two networks.
    p.setBrush(Qt::white);
    QPainterPath right;
    right.moveTo(s * 0.16, s * 0.30);
    right.lineTo(s * 0.62, s * 0.30);
    right.lineTo(s * 0.62, s * 0.18);
    right.lineTo(s * 0.86, s * 0.38);
    right.lineTo(s * 0.62, s * 0.58);
    right.lineTo(s * 0.62, s * 0.46);
    right.lineTo(s * 0.16, s * 0.46);
    right.closeSubpath();
    p.drawPath(right);
    QPainterPath left;
    left.moveTo(s * 0.84, s * 0.56);
    left.lineTo(s * 0.38, s * 0.56);
    left.lineTo(s * 0.38, s * 0.44);
    left.lineTo(s * 0.14, s * 0.64);
    left.lineTo(s * 0.38, s * 0.84);
    left.lineTo(s * 0.38, s * 0.72);
    left.lineTo(s * 0.84, s * 0.72);
    left.closeSubpath();
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawPath(left);
    return pm;
}

TFAbout::TFAbout(AppContext& ctx, QWidget* parent) : ModalWindow(ctx, parent) {
    setObjectName(QStringLiteral("FAbout"));
    buildControls();
    Set_Lang();
}

void TFAbout::buildControls() {
    titleBand()->hide();
    setFixedSize(425, 148);
    setWindowTitle(QStringLiteral("About"));
    QWidget* b = body();

    m_image2 = new QLabel(b);
    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setGeometry(32, 24, 81, 81);
    m_image2->setScaledContents(true);
    // Drawn at 162 px, twice the label's 81 px, and scaled down by the label.
    m_image2->setPixmap(makerLogo(162));
    m_image2->setCursor(Qt::PointingHandCursor);
    m_image2->installEventFilter(this);

    QLabel* label1 = makeLabel(b, "Label1", 128, 24, QStringLiteral("Software Quillon "));
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);
    // Sized again because the bold text is wider than the size taken at creation.
    label1->adjustSize();
    m_label2 = makeLabel(b, "Label2", 128, 39, QString());
    makeLabel(b, "Label6", 128, 62, QStringLiteral("Software Code : "));
    m_label9 = makeLabel(b, "Label9", 240, 62, QString());
    makeLabel(b, "Label3", 128, 77, QStringLiteral("Version :"));
    m_label10 = makeLabel(b, "Label10", 240, 77, QString());
    makeLabel(b, "Label8", 128, 93, QStringLiteral("Document Code :"));
    m_label12 = makeLabel(b, "Label12", 240, 93, QString());

    m_label4 = makeLabel(b, "Label4", 316, 131, makerHost());
    QPalette linkPalette = m_label4->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 160));
    m_label4->setPalette(linkPalette);
    QFont underlined = m_label4->font();
    underlined.setUnderline(true);
    m_label4->setFont(underlined);
    m_label4->adjustSize();
    // A long host name is moved left rather than cut off at the window's edge.
    m_label4->move(std::min(316, 425 - 8 - m_label4->width()), 115 + 22 - m_label4->height());
    m_label4->setCursor(Qt::PointingHandCursor);
    m_label4->installEventFilter(this);

    auto* ok = new FlatButton(b);
    ok->setObjectName(QStringLiteral("LbButton1"));
    ok->setFramed(true);
    ok->setGeometry(32, 115, 81, 22);
    ok->setText(QStringLiteral("OK"));
    connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
    // Must come last, since FormShow writes to the labels made above.
    FormShow();
}

void TFAbout::FormShow() {
    m_label2->setText(qs(m_ctx.state.SW_Desc));
    // The codes of the variant this run acts as.
    m_label9->setText(qs(m_ctx.state.SW_Code));
    m_label10->setText(fromView(project::kOwnVersion));
    // Variant 7 gives "MN7".
    m_label12->setText(QStringLiteral("MN") + QString::number(m_ctx.state.variant));
    for (QLabel* l : {m_label2, m_label9, m_label10, m_label12})
        l->adjustSize();
    // The fixed size is set again after the labels have been resized to their new texts.
    setFixedSize(425, 148);
}

// Only a left-button release on the logo or the link label opens the page, and that event is
// consumed. All other events go to ModalWindow's filter.
bool TFAbout::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_image2 || watched == m_label4) &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        openWebAddress(makerHomePage(qs(m_ctx.state.SW_Code)));
        return true;
    }
    return ModalWindow::eventFilter(watched, event);
}

}  // namespace quillon::gui
