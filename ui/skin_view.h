#pragma once

#include <QPoint>
#include <QRegion>
#include <QWidget>
#include <memory>

#include "ui/scaled_picture.h"

class WindowDrag;

// The skin picture, beneath every other control of the window, and the handle by which the user
// drags the window: only a press on the bare picture counts, since the controls on it take their
// own presses. The pointer must leave the square of the drag tolerance around the press point
// before the drag starts, in the form the window system allows (WindowDrag). Only the skin's
// shape is painted, so that where the window has an alpha channel the rest stays transparent.
class SkinView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDragTolerance = 5;

    SkinView(const ScaledPicture& picture, const QRegion& shape, QWidget* parent);
    ~SkinView() override;

    bool dragging() const { return dragging_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect outlineAt(const QPoint& pointer) const;

    ScaledPicture picture_;
    QRegion shape_;
    std::unique_ptr<WindowDrag> drag_;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressPoint_;   // on the screen
    QPoint pressOffset_;  // of the press point within the window
    QPoint lastPointer_;
};
