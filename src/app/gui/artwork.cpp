// Paints the product's artwork at any size, so that no image file ships with the program and the
// picture stays sharp at every screen resolution.
#include "app/gui/artwork.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace qf {

QPixmap ProductArtwork(const QSize& size)
{
    QPixmap picture(size.expandedTo(QSize(1, 1)));
    const double w = picture.width(), h = picture.height();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(31, 73, 125));
    sky.setColorAt(1, QColor(12, 32, 64));
    p.fillRect(picture.rect(), sky);

    // Three pages, each a little lower and to the right of the one behind it.
    for (int page = 0; page < 3; ++page) {
        const QRectF sheet(w * (0.12 + 0.08 * page), h * (0.18 + 0.06 * page), w * 0.56, h * 0.56);
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(250 - 12 * (2 - page), 250 - 12 * (2 - page), 245));
        p.drawRect(sheet);
        if (page == 2) {
            p.setPen(QPen(QColor(150, 150, 150), std::max(1.0, h / 160)));
            for (int line = 1; line <= 6; ++line) {
                const double y = sheet.top() + sheet.height() * line / 8;
                p.drawLine(QPointF(sheet.left() + sheet.width() * 0.1, y), QPointF(sheet.right() - sheet.width() * 0.1, y));
            }
        }
    }

    // The quill: a curved vane across the pages with its shaft.
    QPainterPath vane;
    vane.moveTo(w * 0.30, h * 0.92);
    vane.cubicTo(w * 0.45, h * 0.55, w * 0.70, h * 0.25, w * 0.92, h * 0.06);
    vane.cubicTo(w * 0.80, h * 0.35, w * 0.60, h * 0.60, w * 0.30, h * 0.92);
    p.setPen(QPen(QColor(200, 170, 90), 1));
    p.setBrush(QColor(236, 214, 150));
    p.drawPath(vane);
    p.setPen(QPen(QColor(120, 90, 40), std::max(1.0, w / 120)));
    p.drawLine(QPointF(w * 0.27, h * 0.97), QPointF(w * 0.90, h * 0.09));
    return picture;
}

} // namespace qf
