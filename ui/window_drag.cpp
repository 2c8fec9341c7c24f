#include "ui/window_drag.h"

#include <QGuiApplication>

#include "ui/outline_drag.h"
#include "ui/system_move_drag.h"

std::unique_ptr<WindowDrag> WindowDrag::forThisDisplay(QWidget* parent) {
    // Through XWayland the X protocol lets the player move its window, but the compositor keeps
    // it where it is: a Wayland display in the session is what counts.
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland")) ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return std::make_unique<SystemMoveDrag>();
    }
    return std::make_unique<OutlineDrag>(parent);
}
