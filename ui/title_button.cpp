#include "ui/title_button.h"

#include <QPainter>

#include "ui/pixel_lines.h"

TitleButton::TitleButton(const QString& caption, const QString& hint, const QFont& font,
                         QWidget* parent)
    : QAbstractButton(parent) {
    setText(caption);
    setToolTip(hint);
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
}

void TitleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    if (isDown() || hovered_) {
        painter.fillRect(rect(), QColor(255, 255, 255, isDown() ? 30 : 70));
        const QColor light(255, 255, 255, 200);
        const QColor dark(0x24, 0x1A, 0x3C);
        pixel_lines::drawEdges(painter, frame, isDown() ? dark : light, isDown() ? light : dark);
    }
    painter.setFont(font());
    painter.setPen(QColor(0x1C, 0x12, 0x30));
    const int shift = isDown() ? 1 : 0;
    painter.drawText(rect().translated(shift, shift - 1), Qt::AlignCenter, text());
    // Only the keyboard of an assistive technology's user gives a button the focus.
    if (hasFocus()) {
        pixel_lines::drawDottedFrame(painter, rect(), QColor(0x1C, 0x12, 0x30));
    }
}

void TitleButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TitleButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}
