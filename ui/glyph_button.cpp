#include "ui/glyph_button.h"

#include <QPainter>

#include "ui/pixel_lines.h"

GlyphButton::GlyphButton(const QString& glyphResource, QWidget* parent)
    : QAbstractButton(parent), glyph_(ScaledPicture::load(glyphResource)) {
    setFocusPolicy(Qt::NoFocus);
}

void GlyphButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!isDown()) {
        glyph_.draw(painter, QPoint(0, 0));
    } else {
        painter.fillRect(rect(), QColor(0x07, 0x05, 0x0E));
        glyph_.draw(painter, QPoint(1, 1));
        painter.fillRect(rect(), QColor(0x20, 0x10, 0x40, 70));
    }
    // Only the keyboard of an assistive technology's user gives a button the focus.
    if (hasFocus()) {
        pixel_lines::drawDottedFrame(painter, rect(), Qt::white);
    }
}
