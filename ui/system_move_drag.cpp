#include "ui/system_move_drag.h"

#include <QWidget>
#include <QWindow>

bool SystemMoveDrag::follow(QWidget& window, const QRect&) {
    // A compositor that refuses the move leaves the window where it is, as it would any move.
    if (QWindow* handle = window.windowHandle()) {
        handle->startSystemMove();
    }
    return false;
}

void SystemMoveDrag::finish(QWidget&, const QRect&) {}
