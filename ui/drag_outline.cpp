#include "ui/drag_outline.h"

#include <QPainter>

#include "ui/pixel_lines.h"

DragOutline::DragOutline(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
                          Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DragOutline::showAt(const QRect& screenRect) {
    if (size() != screenRect.size()) {
        resize(screenRect.size());
        setMask(QRegion(rect()) -
                QRegion(rect().adjusted(kThickness, kThickness, -kThickness, -kThickness)));
    }
    move(screenRect.topLeft());
    if (!isVisible()) {
        show();
    }
}

void DragOutline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x24, 0x1A, 0x3C));
    const QColor line(0xF0, 0xE8, 0xFF);
    pixel_lines::drawEdges(painter, rect().adjusted(1, 1, -1, -1), line, line);
}
