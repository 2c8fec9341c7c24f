#pragma once

#include "ui/window_drag.h"

class DragOutline;

// The drag where the player places its own window: an outline follows the pointer, and the
// window moves to it on release.
class OutlineDrag : public WindowDrag {
public:
    explicit OutlineDrag(QWidget* parent);

    bool follow(QWidget& window, const QRect& outline) override;
    void finish(QWidget& window, const QRect& outline) override;

private:
    DragOutline* outline_;
};
