/*
 * Draws two horizontal bars, input then output, each scaled so that the area's whole size spans
 * the bar, and places each row's byte range on its bar. barRect fixes where a lane sits and
 * rangeRect maps a range's bytes onto that bar. Both paintEvent and toolTipAt go through these
 * two, so the tool tip's hit test matches what is drawn. setAreas replaces the data and asks for a
 * repaint, and texts are looked up each time they are drawn or shown.
 */
#include "gui/eip/io_area_view.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "gui/widgets/style.h"

namespace quillon::gui {

namespace {

// Layout in pixels: a label column at the left, a byte-total column at the right, and the bar
// between them.
constexpr qreal kLabelWidth = 56;
constexpr qreal kTotalWidth = 84;
constexpr qreal kLaneHeight = 16;
constexpr qreal kLaneGap = 6;
constexpr qreal kMargin = 4;

QString rowList(const std::vector<int>& rows) {
    QStringList parts;
    for (int r : rows)
        parts << QString::number(r);
    return parts.join(QStringLiteral(", "));
}

std::int64_t usedBytes(const eip::IoArea& a) {
    std::int64_t n = 0;
    for (const auto& r : a.ranges)
        n += r.count;
    return n;
}

}  // namespace

IoAreaView::IoAreaView(const text::TextTable& texts, QWidget* parent)
    : QWidget(parent), m_texts(texts) {
    setObjectName(QStringLiteral("IoAreaView"));
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize IoAreaView::sizeHint() const {
    // Two lanes plus the gap and the margins: 2*4 + 2*16 + 6 = 46 pixels high.
    return {600, static_cast<int>(2 * kMargin + 2 * kLaneHeight + kLaneGap)};
}

QSize IoAreaView::minimumSizeHint() const {
    return {300, sizeHint().height()};
}

void IoAreaView::setAreas(const eip::IoAreas& areas) {
    m_areas = areas;
    update();
}

QRectF IoAreaView::barRect(int lane) const {
    // Lane 0 starts at y 4 and lane 1 at 4 + 16 + 6 = 26. The bar keeps at least 10 pixels of
    // width when the widget is narrow.
    const qreal top = kMargin + lane * (kLaneHeight + kLaneGap);
    return {kLabelWidth, top, std::max<qreal>(10, width() - kLabelWidth - kTotalWidth),
            kLaneHeight};
}

QRectF IoAreaView::rangeRect(int lane, const eip::IoArea& a, const eip::IoRange& r) const {
    const QRectF bar = barRect(lane);
    // Start and end are clamped to the area size, so a range past the end stops at the bar's right
    // edge. A size of 0 is treated as 1 so nothing divides by zero. Example: with size 1438 on a
    // 1000-pixel bar, a range from 16 with end 48 spans x 56 + 11.1 to 56 + 33.4. Each range is at
    // least 2 pixels wide.
    const qreal size = static_cast<qreal>(std::max<std::int64_t>(a.size, 1));
    const qreal x0 = bar.left() + bar.width() * std::min<qreal>(r.start, size) / size;
    const qreal x1 = bar.left() + bar.width() * std::min<qreal>(r.end(), size) / size;
    return {x0, bar.top(), std::max<qreal>(x1 - x0, 2), bar.height()};
}

void IoAreaView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFont base = font();
    QFont small = base;
    // The row numbers use a font one point smaller than the widget's, but never under 6 points.
    small.setPointSizeF(std::max<qreal>(base.pointSizeF() - 1, 6));
    for (int lane = 0; lane < 2; ++lane) {
        const eip::IoArea& a = area(lane);
        const QRectF bar = barRect(lane);
        p.setFont(base);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRectF(0, bar.top(), kLabelWidth - 6, bar.height()),
                   Qt::AlignRight | Qt::AlignVCenter, laneName(lane));
        p.fillRect(bar, Qt::white);
        // Ranges: translucent, so an overlap shows darker.
        for (const auto& r : a.ranges) {
            QColor fill = r.warning() ? kWarning : kRange;
            fill.setAlpha(r.overlapsWith.empty() ? 255 : 170);
            const QRectF rect = rangeRect(lane, a, r);
            p.fillRect(rect, fill);
            p.setPen(fill.darker(140));
            p.drawRect(rect.adjusted(0, 0, -1, -1));
        }
        // Labels are drawn in a second pass, after every range is filled, so a later range cannot
        // paint over an earlier label. A row number is drawn only when it fits inside its range
        // with 2 pixels to spare.
        p.setFont(small);
        for (const auto& r : a.ranges) {
            const QRectF rect = rangeRect(lane, a, r);
            const QString text = QString::number(r.row);
            if (p.fontMetrics().horizontalAdvance(text) + 2 <= rect.width()) {
                p.setPen(Qt::black);
                p.drawText(rect, Qt::AlignCenter, text);
            }
        }
        // A range past the end: a warning mark on the bar's end.
        const bool overrun =
            std::any_of(a.ranges.begin(), a.ranges.end(), [](const auto& r) { return r.overruns; });
        if (overrun)
            p.fillRect(QRectF(bar.right() - 3, bar.top(), 4, bar.height()), kWarning.darker(130));
        p.setPen(QColor(160, 160, 160));
        p.setBrush(Qt::NoBrush);
        p.drawRect(bar.adjusted(0, 0, -1, -1));
        p.setFont(base);
        // The total turns to the warning colour when the area reports a warning. It adds up the
        // bytes of all ranges, so overlapping bytes count once for each row.
        p.setPen(a.hasWarning() ? kWarning.darker(150) : palette().color(QPalette::WindowText));
        p.drawText(QRectF(bar.right() + 6, bar.top(), kTotalWidth - 6, bar.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1 / %2").arg(usedBytes(a)).arg(a.size));
    }
}

QString IoAreaView::laneName(int lane) const {
    return text(lane == 0 ? texts::Input : texts::Output);
}

QString IoAreaView::toolTipAt(const QPointF& pos) const {
    // The first lane whose vertical band holds the point decides the answer. A point in the gap
    // between the bars, or above or below them, gives an empty string.
    for (int lane = 0; lane < 2; ++lane) {
        const eip::IoArea& a = area(lane);
        const QRectF bar = barRect(lane);
        if (pos.y() < bar.top() || pos.y() > bar.bottom())
            continue;
        QStringList lines;
        const QString what = laneName(lane);
        // Every range under the point adds a line, so where ranges overlap the tip lists each row.
        for (const auto& r : a.ranges) {
            const QRectF rect = rangeRect(lane, a, r);
            if (pos.x() < rect.left() || pos.x() > rect.right())
                continue;
            QString line =
                text(texts::RowBytesTo).arg(r.row).arg(what).arg(r.start).arg(r.end() - 1);
            if (!r.overlapsWith.empty())
                line += text(texts::OverlapsRow).arg(rowList(r.overlapsWith));
            if (r.overruns)
                line += text(texts::RunsPastLastByte).arg(a.size - 1);
            lines << line;
        }
        // Over the bar but not over a range, the tip describes the whole area instead; left or
        // right of the bar it stays empty.
        if (lines.isEmpty() && pos.x() >= bar.left() && pos.x() <= bar.right())
            lines << text(texts::AreaOfBytesGivenTo).arg(what).arg(usedBytes(a)).arg(a.size);
        return lines.join(QLatin1Char('\n'));
    }
    return {};
}

bool IoAreaView::event(QEvent* event) {
    // Tool tip events are always consumed here, and an empty text hides any tip still showing.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

}  // namespace quillon::gui
