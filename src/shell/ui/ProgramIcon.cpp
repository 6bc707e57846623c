/*
 * Paints the program's icon in code, with no image file: one drawing on a 64 by 64 grid is
 * rendered at six pixel sizes and gathered into a QIcon that is built once and then shared.
 */
#include "shell/ui/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ProgramIcon {

namespace {

QPixmap Draw(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are in grid units; at size 16 the factor is 0.25, so the 60-unit tile
    // comes out 15 pixels wide.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 96));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    // The mast: a narrow A-frame with a cross brace and a beacon on top.
    QPen mast(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(mast);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(32, 24), QPointF(22, 55));
    p.drawLine(QPointF(32, 24), QPointF(42, 55));
    p.drawLine(QPointF(26.5, 42), QPointF(37.5, 42));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 40));
    p.drawEllipse(QPointF(32, 21), 4.5, 4.5);
    // Two waves on each side.
    QPen wave(QColor(255, 200, 40), 3, Qt::SolidLine, Qt::RoundCap);
    p.setPen(wave);
    p.setBrush(Qt::NoBrush);
    for (double r : {10.0, 17.0}) {
        const QRectF arc(32 - r, 21 - r, 2 * r, 2 * r);
        // Qt takes arc angles in sixteenths of a degree, anticlockwise from three o'clock: -40 to
        // 40 degrees here, 140 to 220 for the left side.
        p.drawArc(arc, -40 * 16, 80 * 16);
        p.drawArc(arc, 140 * 16, 80 * 16);
    }
    return pixmap;
}

}  // namespace

QIcon Icon()
{
    // Built on the first call and not at program load, since a QPixmap needs the application
    // object to exist.
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 24, 32, 48, 64, 128})
            i.addPixmap(Draw(size));
        return i;
    }();
    return icon;
}

}  // namespace ProgramIcon
