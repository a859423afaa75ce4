/*
 * A flat push button painted by hand. It draws a fill that follows the pressed, hover and enabled
 * state, an optional one-pixel frame, a dotted focus frame only after keyboard focus, and an icon,
 * left-aligned text or both. Hover comes from the enter and leave events and keyboard focus from
 * the focus reason; each change requests a repaint, and paintEvent draws from those flags.
 * glyphIcon draws the pictures as vector paths on a 32-unit grid scaled to the asked size.
 * dialogButton makes a fixed-size framed button with such an icon, and buttonStrip lines buttons
 * up from the left in a fixed-height row.
 */
#include "gui/widgets/flat_button.h"

#include <QHBoxLayout>

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "gui/widgets/style.h"

namespace quillon::gui {

FlatButton::FlatButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // Repaints on press and release so the pressed fill appears and goes at once.
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
}

void FlatButton::setFramed(bool on) {
    m_framed = on;
    update();
}

// Pressed wins over hover, and hover counts only while the button is enabled; otherwise the plain
// background.
QColor FlatButton::currentFill() const {
    if (isDown())
        return style::kPressed;
    if (m_hot && isEnabled())
        return kHot;
    return style::kBackground;
}

// Example: an 18-pixel icon and text 60 wide in a font 16 high give (18 + 60 + 20) x (max(18, 16)
// + 10) = 98 x 28; with no text it is the icon size plus 10 both ways; the icon size counts even
// when no icon is set.
QSize FlatButton::sizeHint() const {
    const QFontMetrics fm(font());
    const int icon = iconSize().height();
    if (text().isEmpty())
        return {icon + 10, icon + 10};
    return {icon + fm.horizontalAdvance(text()) + 20, std::max(icon, fm.height()) + 10};
}

void FlatButton::enterEvent(QEnterEvent* event) {
    m_hot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event) {
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void FlatButton::focusInEvent(QFocusEvent* event) {
    // The focus frame only shows when the user moves there with the keyboard.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason ||
                      event->reason() == Qt::BacktabFocusReason ||
                      event->reason() == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
}

void FlatButton::focusOutEvent(QFocusEvent* event) {
    m_keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, currentFill());
    // The frame rectangle is shrunk by one at the right and bottom so a one-pixel pen stays inside
    // the widget.
    if (m_framed) {
        p.setPen(kFrame);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    // The dotted frame sits 2 pixels inside the edge and only appears when the focus came from the
    // keyboard.
    if (hasFocus() && m_keyboardFocus) {
        QPen pen(QColor(120, 120, 120));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
    const QSize is = iconSize();
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    // Icon-only buttons centre the icon, e.g. an 18 x 18 icon in a 110 x 28 button lands at (46,
    // 5).
    if (text().isEmpty()) {
        const QRect ir(QPoint((r.width() - is.width()) / 2, (r.height() - is.height()) / 2), is);
        icon().paint(&p, ir, Qt::AlignCenter, mode);
        return;
    }
    // Text starts 6 pixels from the left; an icon takes its width plus 6 more, e.g. 6 + 18 + 6 =
    // 30, and the text box ends 4 pixels short of the right edge.
    int x = 6;
    if (!icon().isNull()) {
        icon().paint(&p, QRect(x, (r.height() - is.height()) / 2, is.width(), is.height()),
                     Qt::AlignCenter, mode);
        x += is.width() + 6;
    }
    // Disabled buttons take the palette's disabled text colour, matching the Disabled icon mode
    // chosen above.
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                         : palette().color(QPalette::Disabled, QPalette::ButtonText));
    p.setFont(font());
    p.drawText(QRect(x, 0, r.width() - x - 4, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
               text());
}

// Every glyph is drawn in a 32 x 32 unit space, and s = size / 32 maps it onto the pixmap, e.g.
// 0.5625 for the 18-pixel dialog icons, so a line at 16 lands at 9 pixels.
QIcon FlatButton::glyphIcon(Glyph glyph, int size) {
    QPixmap pm(size, size);
    // Transparent start so only the drawn shapes cover the button's fill.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 32.0;
    p.scale(s, s);
    const QColor blue(40, 96, 160), green(46, 139, 87), red(190, 50, 40), grey(110, 110, 110),
        orange(230, 120, 20);
    QPen pen(grey, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Draws a white sheet with a folded top-right corner in the given colour; used by New,
    // Document and Import.
    auto page = [&](const QColor& c) {
        QPainterPath path;
        path.moveTo(7, 3);
        path.lineTo(20, 3);
        path.lineTo(26, 9);
        path.lineTo(26, 29);
        path.lineTo(7, 29);
        path.closeSubpath();
        p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawPath(path);
        p.drawLine(QPointF(20, 3), QPointF(20, 9));
        p.drawLine(QPointF(20, 9), QPointF(26, 9));
    };
    // Sets only the pen; the brush stays whatever was set last, so each case sets its own brush
    // where it fills.
    auto withPen = [&](const QColor& c, double w) {
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    };
    switch (glyph) {
        case Glyph::None:
            // No glyph leaves the pixmap fully transparent.
            break;
        case Glyph::New:
            page(blue);
            withPen(green, 3);
            p.drawLine(QPointF(16.5, 12), QPointF(16.5, 24));
            p.drawLine(QPointF(10.5, 18), QPointF(22.5, 18));
            break;
        case Glyph::Open: {
            withPen(orange.darker(130), 2);
            p.setBrush(QColor(250, 200, 90));
            QPainterPath path;
            path.moveTo(3, 8);
            path.lineTo(12, 8);
            path.lineTo(15, 11);
            path.lineTo(28, 11);
            path.lineTo(28, 26);
            path.lineTo(3, 26);
            path.closeSubpath();
            p.drawPath(path);
            p.setBrush(QColor(253, 225, 140));
            QPainterPath front;
            front.moveTo(3, 26);
            front.lineTo(8, 15);
            front.lineTo(31, 15);
            front.lineTo(28, 26);
            front.closeSubpath();
            p.drawPath(front);
            break;
        }
        case Glyph::Params:
            withPen(blue, 2.2);
            // Three sliders 8 units apart at y 8, 16 and 24, with the middle knob at x 20 and the
            // others at 11; the white brush fills the knobs over the lines.
            for (int i = 0; i < 3; ++i) {
                const double y = 8 + i * 8;
                p.drawLine(QPointF(4, y), QPointF(28, y));
                p.setBrush(Qt::white);
                p.drawEllipse(QPointF(i == 1 ? 20 : 11, y), 3.2, 3.2);
            }
            break;
        case Glyph::Network:
            withPen(blue, 2);
            p.drawLine(QPointF(16, 8), QPointF(16, 16));
            p.drawLine(QPointF(6, 16), QPointF(26, 16));
            p.drawLine(QPointF(6, 16), QPointF(6, 22));
            p.drawLine(QPointF(16, 16), QPointF(16, 22));
            p.drawLine(QPointF(26, 16), QPointF(26, 22));
            p.setBrush(QColor(170, 200, 235));
            p.drawRect(QRectF(11, 2, 10, 7));
            // Three boxes at x 2, 12 and 22, hanging from the branch ends at 6, 16 and 26.
            for (int x : {2, 12, 22})
                p.drawRect(QRectF(x, 22, 8, 7));
            break;
        case Glyph::Document: {
            page(blue);
            withPen(green, 2);
            p.drawLine(QPointF(13, 14), QPointF(10, 18));
            p.drawLine(QPointF(10, 18), QPointF(13, 22));
            p.drawLine(QPointF(20, 14), QPointF(23, 18));
            p.drawLine(QPointF(23, 18), QPointF(20, 22));
            break;
        }
        case Glyph::Update:
            withPen(grey, 2);
            p.setBrush(QColor(220, 220, 220));
            p.drawRect(QRectF(5, 20, 22, 9));
            // Pins 4 units apart at x 9, 13, 17, 21 and 25 below the box; the green arrow above
            // points down into it.
            for (int x = 9; x <= 23; x += 4)
                p.drawLine(QPointF(x, 29), QPointF(x, 31));
            withPen(green, 3.2);
            p.drawLine(QPointF(16, 2), QPointF(16, 15));
            p.drawLine(QPointF(10, 10), QPointF(16, 16));
            p.drawLine(QPointF(22, 10), QPointF(16, 16));
            break;
        case Glyph::Info:
            withPen(blue, 2.2);
            p.setBrush(QColor(225, 236, 250));
            p.drawEllipse(QPointF(16, 16), 13, 13);
            withPen(blue, 3.4);
            p.drawPoint(QPointF(16, 9.5));
            p.drawLine(QPointF(16, 14), QPointF(16, 23));
            break;
        case Glyph::Options: {
            withPen(grey, 2);
            p.setBrush(QColor(200, 200, 200));
            QPainterPath gear;
            // Eight 6 x 6 teeth, each the square from (-3, -14) rotated by i x 45 degrees about
            // the centre, overlap a disc of radius 10 by 2 units; WindingFill with simplified()
            // merges them into one outline before stroking.
            for (int i = 0; i < 8; ++i) {
                QTransform t;
                t.translate(16, 16);
                t.rotate(i * 45.0);
                gear.addPolygon(t.map(QPolygonF(QRectF(-3, -14, 6, 6))));
            }
            gear.addEllipse(QPointF(16, 16), 10, 10);
            gear.setFillRule(Qt::WindingFill);
            p.drawPath(gear.simplified());
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(16, 16), 4, 4);
            break;
        }
        case Glyph::Close:
            withPen(red, 3);
            // Qt arcs use sixteenths of a degree: the arc starts at 120 degrees and spans 300,
            // leaving a 60-degree gap at the top where the vertical stroke goes.
            p.drawArc(QRectF(5, 6, 22, 22), 120 * 16, 300 * 16);
            p.drawLine(QPointF(16, 3), QPointF(16, 15));
            break;
        case Glyph::Table:
            withPen(blue, 1.8);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3, 5, 26, 22));
            p.drawLine(QPointF(3, 11), QPointF(29, 11));
            p.drawLine(QPointF(3, 16.5), QPointF(29, 16.5));
            p.drawLine(QPointF(3, 22), QPointF(29, 22));
            p.drawLine(QPointF(12, 5), QPointF(12, 27));
            break;
        case Glyph::Ok:
            withPen(green, 4);
            p.drawLine(QPointF(5, 17), QPointF(13, 25));
            p.drawLine(QPointF(13, 25), QPointF(27, 7));
            break;
        case Glyph::Cancel:
            withPen(red, 4);
            p.drawLine(QPointF(7, 7), QPointF(25, 25));
            p.drawLine(QPointF(25, 7), QPointF(7, 25));
            break;
        // The four row glyphs share three stacked rows and differ only in the mark drawn on the
        // right: plus for insert, minus for delete, an overlaid box for copy, and the same box
        // with a line for paste.
        case Glyph::InsertRow:
        case Glyph::DeleteRow:
        case Glyph::CopyRow:
        case Glyph::PasteRow:
            withPen(blue, 1.8);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3, 4, 22, 8));
            p.drawRect(QRectF(3, 12, 22, 8));
            p.drawRect(QRectF(3, 20, 22, 8));
            if (glyph == Glyph::InsertRow) {
                withPen(green, 3);
                p.drawLine(QPointF(25, 16), QPointF(31, 16));
                p.drawLine(QPointF(28, 13), QPointF(28, 19));
            } else if (glyph == Glyph::DeleteRow) {
                withPen(red, 3);
                p.drawLine(QPointF(25, 16), QPointF(31, 16));
            } else {
                withPen(orange, 2.4);
                p.setBrush(QColor(255, 240, 220));
                p.drawRect(QRectF(17, 14, 12, 14));
                if (glyph == Glyph::PasteRow)
                    p.drawLine(QPointF(20, 21), QPointF(26, 21));
            }
            break;
        case Glyph::Import:
            page(blue);
            withPen(green, 3);
            // A horizontal shaft from x 2 to 16 with two arms meeting at its tip forms an arrow
            // pointing into the sheet.
            p.drawLine(QPointF(2, 18), QPointF(16, 18));
            p.drawLine(QPointF(11, 13), QPointF(16, 18));
            p.drawLine(QPointF(11, 23), QPointF(16, 18));
            break;
        case Glyph::Save:
            withPen(blue, 2);
            p.setBrush(QColor(170, 200, 235));
            p.drawRect(QRectF(4, 4, 24, 24));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 4, 14, 9));
            p.drawRect(QRectF(8, 18, 16, 10));
            break;
    }
    // Painting is ended before the pixmap is wrapped in the icon.
    p.end();
    return QIcon(pm);
}

// Fixed at 110 x 28 with an 18-pixel icon, so sizeHint does not apply; Glyph::None leaves it
// without an icon, and no text is set here.
FlatButton* FlatButton::dialogButton(QWidget* parent, const char* objectName, Glyph glyph) {
    auto* b = new FlatButton(parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setFramed(true);
    b->setFixedSize(110, 28);
    b->setIconSize(QSize(18, 18));
    if (glyph != Glyph::None)
        b->setIcon(glyphIcon(glyph, 18));
    return b;
}

// Reparents each button into the strip and adds them left to right, and the trailing stretch keeps
// them on the left; a height of 40 less the 6-pixel top and bottom margins leaves 28, the height
// dialogButton gives its buttons.
QWidget* FlatButton::buttonStrip(QWidget* parent, std::initializer_list<QAbstractButton*> buttons) {
    auto* strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("P_Buttons"));
    strip->setFixedHeight(40);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(8);
    for (QAbstractButton* b : buttons) {
        b->setParent(strip);
        row->addWidget(b);
    }
    row->addStretch(1);
    return strip;
}

}  // namespace quillon::gui
