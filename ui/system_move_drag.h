#pragma once

#include "ui/window_drag.h"

// The drag where the compositor alone places windows: the first move past the tolerance hands
// the drag to it (the standard system move), which moves the window with the pointer itself.
class SystemMoveDrag : public WindowDrag {
public:
    bool follow(QWidget& window, const QRect& outline) override;
    void finish(QWidget& window, const QRect& outline) override;
};
