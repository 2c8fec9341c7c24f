#include "ui/skin_slider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "ui/pixel_lines.h"
#include "ui/qt_key_codes.h"

namespace {

constexpr int kBorder = 1;

}  // namespace

SkinSlider::SkinSlider(Qt::Orientation orientation, QColor body, QColor notch, QWidget* parent)
    : QAbstractSlider(parent), body_(body), notch_(notch) {
    setOrientation(orientation);
    setFocusPolicy(Qt::StrongFocus);
    setSingleStep(1);
    setPageStep(1);
    setTracking(true);
}

int SkinSlider::travel() const {
    const int length = orientation() == Qt::Horizontal ? width() : height();
    return std::max(0, length - 2 * kBorder - kThumbLength);
}

int SkinSlider::offsetOf(int value) const {
    const int span = maximum() - minimum();
    const int fromMinimum =
        span <= 0 ? 0
                  : static_cast<int>(
                        (static_cast<long long>(value - minimum()) * travel() + span / 2) / span);
    return kBorder + (orientation() == Qt::Horizontal ? fromMinimum : travel() - fromMinimum);
}

int SkinSlider::valueAt(int offset) const {
    if (travel() == 0) {
        return minimum();
    }
    int along = std::clamp(offset - kBorder, 0, travel());
    if (orientation() == Qt::Vertical) {
        along = travel() - along;
    }
    const long long span = maximum() - minimum();
    return minimum() + static_cast<int>((along * span + travel() / 2) / travel());
}

int SkinSlider::alongOf(const QPoint& point) const {
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}

void SkinSlider::follow(int value) {
    // Without tracking, Qt moves the thumb alone and sends no value change.
    const bool tracking = hasTracking();
    setTracking(false);
    setSliderPosition(value);
    setTracking(tracking);
}

QRect SkinSlider::thumbRect() const {
    const int start = offsetOf(sliderPosition());
    if (orientation() == Qt::Horizontal) {
        return QRect(start, kBorder, kThumbLength, height() - 2 * kBorder);
    }
    return QRect(kBorder, start, width() - 2 * kBorder, kThumbLength);
}

void SkinSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, body_);

    // The track runs centred along the slider, between the thumb's two end positions.
    const int across = orientation() == Qt::Horizontal ? height() : width();
    const int trackStart = (across - kTrackWidth) / 2;
    const int inset = kBorder + kThumbLength / 2 - 2;
    const QRect track = orientation() == Qt::Horizontal
                            ? QRect(inset, trackStart, width() - 2 * inset, kTrackWidth)
                            : QRect(trackStart, inset, kTrackWidth, height() - 2 * inset);
    painter.fillRect(track, Qt::black);

    // The thumb: black, with raised 3-D edges two pixels deep, and the notch across its middle.
    const QRect thumb = thumbRect();
    painter.fillRect(thumb, Qt::black);
    pixel_lines::drawEdges(painter, thumb, QColor(0xC8, 0xBC, 0xF0), QColor(0x05, 0x02, 0x0A));
    pixel_lines::drawEdges(painter, thumb.adjusted(1, 1, -1, -1), QColor(0x5C, 0x4C, 0x8C),
                           QColor(0x1C, 0x14, 0x2C));
    const QPoint centre = thumb.center();
    if (orientation() == Qt::Horizontal) {
        painter.fillRect(QRect(centre.x(), centre.y() - kNotchLength / 2, 2, kNotchLength), notch_);
    } else {
        painter.fillRect(QRect(centre.x() - kNotchLength / 2, centre.y(), kNotchLength, 2), notch_);
    }

    // A sunken 3-D border.
    pixel_lines::drawEdges(painter, all, QColor(0x1A, 0x10, 0x2C), QColor(0xA8, 0x98, 0xD4));

    if (hasFocus()) {
        pixel_lines::drawDottedFrame(painter, all, Qt::black);
    }
}

void SkinSlider::keyPressEvent(QKeyEvent* event) {
    if (isContextMenuKey(*event)) {
        if (onContextMenuKey) {
            onContextMenuKey();
        }
        event->accept();
        return;
    }
    if (const int key = commandKeyOf(*event); key != 0) {
        keysDown_.insert(key);
    }
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Plus:
            setValue(sliderPosition() + 1);
            break;
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Minus:
            setValue(sliderPosition() - 1);
            break;
        case Qt::Key_Home:
            setValue(minimum());
            break;
        case Qt::Key_End:
            setValue(maximum());
            break;
        default:
            event->ignore();
            return;
    }
    event->accept();
}

void SkinSlider::keyReleaseEvent(QKeyEvent* event) {
    // A held key sends a release with every repeat; the command runs once, on the real release.
    if (event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    const int key = commandKeyOf(*event);
    if (key != 0 && keysDown_.erase(key) != 0 && onKeyUp) {
        onKeyUp(key);
    }
    event->ignore();
}

void SkinSlider::focusOutEvent(QFocusEvent* event) {
    // Keys still held now go up wherever the focus went, a menu or dialog included.
    keysDown_.clear();
    QAbstractSlider::focusOutEvent(event);
}

void SkinSlider::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (onPressed) {
        onPressed();
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const int along = alongOf(event->position().toPoint());
    const int thumbStart = offsetOf(sliderPosition());
    if (along >= thumbStart && along < thumbStart + kThumbLength) {
        grabOffset_ = along - thumbStart;
        setSliderDown(true);
        return;
    }
    // A press beside the thumb moves it one step toward the press.
    const bool towardStart = along < thumbStart;
    const bool up = orientation() == Qt::Horizontal ? !towardStart : towardStart;
    setValue(sliderPosition() + (up ? 1 : -1));
}

void SkinSlider::mouseMoveEvent(QMouseEvent* event) {
    if (grabOffset_ < 0) {
        return;
    }
    setSliderPosition(valueAt(alongOf(event->position().toPoint()) - grabOffset_));
}

void SkinSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && grabOffset_ >= 0) {
        grabOffset_ = -1;
        setSliderDown(false);
    }
    if (onReleased) {
        onReleased();
    }
}

void SkinSlider::wheelEvent(QWheelEvent* event) {
    event->ignore();
}
