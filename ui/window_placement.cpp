#include "ui/window_placement.h"

#include <QGuiApplication>

namespace window_placement {

bool byThePlayer() {
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

}  // namespace window_placement
