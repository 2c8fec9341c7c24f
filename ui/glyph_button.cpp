#include "ui/glyph_button.h"

#include <QPainter>

GlyphButton::GlyphButton(const QString& glyphResource, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyphResource) {
    setFocusPolicy(Qt::NoFocus);
}

void GlyphButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!isDown()) {
        painter.drawPixmap(0, 0, glyph_);
        return;
    }
    painter.fillRect(rect(), QColor(0x07, 0x05, 0x0E));
    painter.drawPixmap(1, 1, glyph_);
    painter.fillRect(rect(), QColor(0x20, 0x10, 0x40, 70));
}
