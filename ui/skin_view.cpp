#include "ui/skin_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

#include "ui/window_drag.h"

SkinView::SkinView(const ScaledPicture& picture, const QRegion& shape, QWidget* parent)
    : QWidget(parent), picture_(picture), shape_(shape), drag_(WindowDrag::forThisDisplay(parent)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SkinView::~SkinView() = default;

void SkinView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // A clip of many rectangles sends the draw through Qt's span filler, which hands a large fill
    // to a pool of threads that then idle in the process; clipped to one rectangle at a time the
    // picture goes through the plain blit, on this thread.
    for (const QRect& part : shape_ & event->region()) {
        painter.setClipRect(part);
        picture_.draw(painter, QPoint(0, 0));
    }
}

QRect SkinView::outlineAt(const QPoint& pointer) const {
    return QRect(pointer - pressOffset_, window()->size());
}

void SkinView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    pressed_ = true;
    dragging_ = false;
    pressPoint_ = event->globalPosition().toPoint();
    lastPointer_ = pressPoint_;
    pressOffset_ = pressPoint_ - window()->pos();
}

void SkinView::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) {
        return;
    }
    const QPoint pointer = event->globalPosition().toPoint();
    if (!dragging_ && std::abs(pointer.x() - pressPoint_.x()) <= kDragTolerance &&
        std::abs(pointer.y() - pressPoint_.y()) <= kDragTolerance) {
        return;
    }
    dragging_ = true;
    lastPointer_ = pointer;
    if (!drag_->follow(*window(), outlineAt(pointer))) {
        pressed_ = false;
        dragging_ = false;
    }
}

void SkinView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    pressed_ = false;
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    drag_->finish(*window(), outlineAt(lastPointer_));
}
