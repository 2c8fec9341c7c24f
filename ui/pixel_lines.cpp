#include "ui/pixel_lines.h"

#include <QColor>
#include <QPainter>
#include <QRect>

namespace pixel_lines {

void drawEdges(QPainter& painter, const QRect& r, const QColor& topLeft,
               const QColor& bottomRight) {
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

void drawDottedFrame(QPainter& painter, const QRect& r, const QColor& colour) {
    // The dots fall where a dotted pen's would: walking round the frame clockwise from its
    // top-left corner, on the first step and every third one after it; the walk's last step lands
    // back on that corner.
    const int across = r.width() - 1;
    const int down = r.height() - 1;
    const int perimeter = 2 * (across + down);
    for (int step = 1; step <= perimeter; step += 3) {
        QPoint at;
        if (step < across) {
            at = QPoint(step, 0);
        } else if (step < across + down) {
            at = QPoint(across, step - across);
        } else if (step < 2 * across + down) {
            at = QPoint(across - (step - across - down), down);
        } else {
            at = QPoint(0, perimeter - step);
        }
        painter.fillRect(QRect(r.topLeft() + at, QSize(1, 1)), colour);
    }
}

}  // namespace pixel_lines
