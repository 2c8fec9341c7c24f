#include "ui/fancy_button.h"

#include <QPainter>

#include "ui/pixel_lines.h"

namespace {

QColor between(const QColor& from, const QColor& to, int step, int steps) {
    const auto mix = [&](int a, int b) { return a + (b - a) * step / steps; };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

}  // namespace

FancyButton::FancyButton(const QString& caption, QColor face, QColor frame, QWidget* parent)
    : QAbstractButton(parent), face_(face), frame_(frame) {
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
}

void FancyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Pressed, the band shades the other way, so the face seems to sink.
    const QColor edge = isDown() ? face_ : frame_;
    const QColor inner = isDown() ? frame_ : face_;
    QRect ring = rect();
    for (int step = 0; step < kFrameWidth; ++step) {
        painter.fillRect(ring, between(edge, inner, step, kFrameWidth));
        ring.adjust(1, 1, -1, -1);
    }
    painter.fillRect(ring, face_);

    const QRect textArea = rect().translated(isDown() ? 1 : 0, isDown() ? 1 : 0);
    painter.setFont(font());
    // Raised lettering: lit from the top left, shadowed to the bottom right.
    painter.setPen(Qt::white);
    painter.drawText(textArea.translated(-1, -1), Qt::AlignCenter, text());
    painter.setPen(frame_);
    painter.drawText(textArea.translated(1, 1), Qt::AlignCenter, text());
    painter.setPen(frame_.darker(210));
    painter.drawText(textArea, Qt::AlignCenter, text());
    // Only the keyboard of an assistive technology's user gives a button the focus.
    if (hasFocus()) {
        pixel_lines::drawDottedFrame(painter, ring, frame_.darker(210));
    }
}
