#include "app/display_failure.h"

#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt's warnings of the start are held until it is known whether the start fails: a failed start
// prints its one line alone, a good one passes them on.
struct HeldMessage {
    QtMsgType type;
    QString message;
};
std::vector<HeldMessage> heldMessages;

void onMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, message});
        return;
    }
    // Named after the window system the start chose, so the line names the display it tried.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* display = std::getenv("DISPLAY");
    if (qgetenv("QT_QPA_PLATFORM").startsWith("wayland") && wayland != nullptr) {
        std::fprintf(stderr, "wavelark: cannot open the Wayland display %s\n", wayland);
    } else if (display != nullptr && display[0] != '\0') {
        std::fprintf(stderr, "wavelark: cannot open the display %s\n", display);
    } else {
        std::fprintf(stderr, "wavelark: cannot open the display (DISPLAY is not set)\n");
    }
    std::fflush(stderr);
    // Nothing of the player exists yet that an orderly exit would have to save.
    ::_exit(1);
}

}  // namespace

DisplayFailure::DisplayFailure() {
    previousHandler = qInstallMessageHandler(onMessage);
}

DisplayFailure::~DisplayFailure() {
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& held : heldMessages) {
        qt_message_output(held.type, QMessageLogContext(), held.message);
    }
    heldMessages.clear();
}
