#include "app/display_platform.h"

#include <QByteArray>
#include <QtGlobal>

void chooseDisplayPlatform() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return;
    }
    const bool onlyWayland =
        qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    qputenv("QT_QPA_PLATFORM", QByteArray(onlyWayland ? "wayland" : "xcb"));
}
