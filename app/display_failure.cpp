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
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && display[0] != '\0') {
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
