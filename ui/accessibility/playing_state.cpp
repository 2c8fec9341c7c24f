#include "ui/accessibility/playing_state.h"

#include <QAccessible>

#include "playback/media_device.h"
#include "ui/main_window.h"
#include "ui/player.h"

namespace {

// The controls whose use changes the state, and the sliders, where a listener spends a track.
constexpr const char* kDescribedControls[] = {"SpeedButton5", "SpeedButton1", "SpeedButton4",
                                              "SpeedButton2", "SpeedButton3", "Slider2",
                                              "Slider1"};

}  // namespace

QString playingStateText(int mode, const std::string& title) {
    const QString line = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
    switch (mode) {
        case MediaDevice::kPlaying:
            return QStringLiteral("Playing %1").arg(line);
        case MediaDevice::kPaused:
            return QStringLiteral("Paused %1").arg(line);
        default:
            return QStringLiteral("Stopped");
    }
}

void describePlayingState(MainWindow& window, Player& player) {
    // The device is asked only for a listener.
    if (!QAccessible::isActive()) {
        return;
    }
    const QString state = playingStateText(player.services().mediaDevice.Mode(), player.TitleText);
    for (const char* name : kDescribedControls) {
        auto* control = window.findChild<QWidget*>(QLatin1String(name));
        if (control != nullptr && control->accessibleDescription() != state) {
            control->setAccessibleDescription(state);
        }
    }
}
