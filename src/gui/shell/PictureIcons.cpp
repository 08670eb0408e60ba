/*
 * Draws one of three grey line icons on a transparent square pixmap of the given size and wraps it
 * in a QIcon. Every coordinate is a fraction of the side, so the icons scale with size.
 */
#include "gui/shell/PictureIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace cx::gui {

QIcon picture_icon(Picture picture, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const QColor ink(96, 96, 96);
    // Stroke width scales with the icon: at size 28 the pen is 2 px.
    p.setPen(QPen(ink, s / 14.0));
    p.setBrush(Qt::NoBrush);
    // The outline circle is inset by 8% of the side on each edge.
    const QRectF ring(s * 0.08, s * 0.08, s * 0.84, s * 0.84);

    switch (picture) {
    case Picture::Information:
        p.drawEllipse(ring);
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(s / 2, s * 0.3), s * 0.06, s * 0.06);
        p.drawRoundedRect(QRectF(s * 0.44, s * 0.42, s * 0.12, s * 0.34), s * 0.03, s * 0.03);
        break;
    case Picture::Options: {
        // A gear: eight teeth around a ring with a hole.
        QPainterPath gear;
        const QPointF c(s / 2, s / 2);
        const double outer = s * 0.44, inner = s * 0.33;
        constexpr int Teeth = 8;
        // Uses 32 points, 11.25° apart, four per tooth: i%4 of 0 or 1 lies on the outer radius and
        // 2 or 3 on the inner, giving square teeth.
        for (int i = 0; i < Teeth * 4; ++i) {
            const double a = (i / double(Teeth * 4)) * 2 * M_PI;
            const double r = (i % 4 < 2) ? outer : inner;
            const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            if (i == 0) gear.moveTo(pt);
            else gear.lineTo(pt);
        }
        gear.closeSubpath();
        gear.addEllipse(c, s * 0.13, s * 0.13);
        // Odd-even filling leaves the small central circle unpainted, so it shows as a hole.
        gear.setFillRule(Qt::OddEvenFill);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(gear);
        break;
    }
    case Picture::Close:
        p.drawEllipse(ring);
        // The two diagonals cross at the centre inside the circle.
        p.drawLine(QPointF(s * 0.33, s * 0.33), QPointF(s * 0.67, s * 0.67));
        p.drawLine(QPointF(s * 0.67, s * 0.33), QPointF(s * 0.33, s * 0.67));
        break;
    }
    p.end();
    return QIcon(pm);
}

}  // namespace cx::gui
