#include "gui/app/app_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quillon::gui {

// Paints the program icon into a transparent square image of any size, and appIcon collects
// several sizes into one QIcon. Every shape is drawn on a fixed 128-unit grid that is scaled to
// the requested size, so each size shows the same picture.
QImage appIconImage(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 32 the scale is 0.25, so the 120-unit rounded square below covers 30 pixels.
    p.scale(size / 128.0, size / 128.0);

    QLinearGradient bg(0, 0, 0, 128);
    bg.setColorAt(0, QColor(255, 150, 40));
    bg.setColorAt(1, QColor(230, 105, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 24, 24);

    // Two devices.
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(16, 34, 30, 60), 6, 6);
    p.drawRoundedRect(QRectF(82, 34, 30, 60), 6, 6);
    p.setBrush(QColor(230, 105, 0));
    // 23 and 89 are each device's left edge plus 7, so the 16-wide bars sit centred in the 30-wide
    // white body.
    for (const double x : {23.0, 89.0}) {
        p.drawEllipse(QPointF(x + 8, 46), 4, 4);
        p.drawRect(QRectF(x, 60, 16, 4));
        p.drawRect(QRectF(x, 70, 16, 4));
    }

    // The transfer between them, both ways.
    QPen pen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(54, 52), QPointF(72, 52));
    p.drawLine(QPointF(66, 45), QPointF(73, 52));
    p.drawLine(QPointF(66, 59), QPointF(73, 52));
    p.drawLine(QPointF(56, 76), QPointF(74, 76));
    p.drawLine(QPointF(62, 69), QPointF(55, 76));
    p.drawLine(QPointF(62, 83), QPointF(55, 76));
    p.end();
    return img;
}

QIcon appIcon() {
    QIcon icon;
    for (const int s : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(appIconImage(s)));
    return icon;
}

}  // namespace quillon::gui
