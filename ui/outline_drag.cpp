#include "ui/outline_drag.h"

#include "ui/drag_outline.h"

OutlineDrag::OutlineDrag(QWidget* parent) : outline_(new DragOutline(parent)) {}

bool OutlineDrag::follow(QWidget&, const QRect& outline) {
    outline_->showAt(outline);
    return true;
}

void OutlineDrag::finish(QWidget& window, const QRect& outline) {
    outline_->hide();
    // A move keeps the window's size and place in the stacking order and does not activate it.
    window.move(outline.topLeft());
}
