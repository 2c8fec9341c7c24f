// The once-a-second monitor: the player learns what the media device does only by asking it.
#include <cmath>

#include "playback/media_device.h"
#include "playback/time_format.h"
#include "ui/number_text.h"
#include "ui/player.h"

namespace {

// Device units per whole second, as the player has always counted them.
constexpr long long kUnitsPerSecond = 999;

// The remaining-time clock's text before the locale formats it: h:m:s without leading zeros,
// capped at 23:59:59.
std::string clockText(long long seconds) {
    long long minutes = 0;
    long long hours = 0;
    if (seconds > 59) {
        minutes = seconds / 60;
        seconds %= 60;
    }
    if (minutes > 59) {
        hours = minutes / 60;
        minutes %= 60;
    }
    if (hours > 23) {
        hours = 23;
        minutes = 59;
        seconds = 59;
    }
    return number_text::of(hours) + ":" + number_text::of(minutes) + ":" + number_text::of(seconds);
}

}  // namespace

void Player::Timer1Timer() {
    MediaDevice& device = services_.mediaDevice;
    guarded([&] {
        // A last track that ended before this watcher's first tick is not followed either: an
        // advance from it would find no line after it and start the list over.
        if (device.Mode() == MediaDevice::kStopped && CurrentNumber != TrackCount) {
            Button1Click();
        }
        if (CurrentNumber == TrackCount) {
            Timer3.setEnabled(false);
        }
        TrackCount = number_text::of(ViewList.count());
        if (device.Mode() == MediaDevice::kStopped) {
            Timer7.setEnabled(false);
        }
    });
    guarded([&] {
        const int playing = static_cast<int>(number_text::parse(CurrentNumber) - 1);
        // In its last seconds the playing track is selected again, so that the advance at its
        // end starts from it and not from a line the user selected meanwhile.
        if (RemainingSecondsText == "2" || RemainingSecondsText == "0") {
            ViewList.select(playing);
            Flags.Play = true;
        }
        if (RemainingSecondsText == "1") {
            ViewList.select(playing);
            Flags.Play = true;
            Flags.Del = true;
        }
    });
    if (CurrentNumber == TrackCount) {
        Timer1.setEnabled(false);
    }
}

void Player::Timer2Timer() {
    guarded([&] {
        MediaDevice& device = services_.mediaDevice;
        const std::string length = number_text::of(device.Length());
        const std::string position = number_text::of(device.Position());
        PositionSlider.setMaximum(static_cast<int>(std::trunc(number_text::parseSingle(length))));
        PositionSlider.setValue(static_cast<int>(number_text::parse(position)));
    });
}

void Player::Timer3Timer() {
    guarded([&] {
        ViewList.select(ViewList.selection() + 1);
        PathList.select(ViewList.selection());
        CurrentNumber = number_text::of(ViewList.selection() + 1);
        SelectedNumber = CurrentNumber;
        TitleText = ViewList.selectedText();
        CurrentPath = PathList.selectedText();
        PositionSlider.visible = false;
        if (TrackCount == CurrentNumber) {
            Button9Click();
        }
        Label2Click();
    });
}

void Player::Timer4Timer() {
    MediaDevice& device = services_.mediaDevice;
    if (device.Mode() == MediaDevice::kPlaying) {
        Button10Click();
    }
    if (ViewList.empty()) {
        Timer3.setEnabled(false);
    }
    if (device.Mode() == MediaDevice::kStopped) {
        Timer2.setEnabled(false);
        Flags.Stop = false;
        Flags.Pause = false;
    }
    if (device.Mode() == MediaDevice::kStopped) {
        PositionSlider.visible = false;
    }
    if (!Flags.Stop) {
        PositionSlider.visible = false;
    }
    if (!ViewList.hasSelection() || ViewList.empty()) {
        Flags.Play = false;
    }
    RefreshTrayHint();
}

void Player::Timer6Timer() {
    if (services_.mediaDevice.Mode() == MediaDevice::kStopped) {
        RemainingSecondsText.clear();
    }
    RemainingTimeVisible = Flags.Stop;
    if (!ViewList.hasSelection()) {
        Flags.Del = false;
    }
    Flags.Clear = !ViewList.empty();
    if (ViewList.empty()) {
        Flags.Prev = false;
        Flags.Next = false;
    }
}

void Player::Button10Click() {
    if (TrackCount != CurrentNumber) {
        Timer1.setEnabled(true);
    }
}

void Player::Timer7Timer() {
    guarded([&] {
        const long long position = services_.mediaDevice.Position();
        RemainingSecondsText = number_text::of((TrackLengthMs - position) / kUnitsPerSecond);
        const std::string text = clockText(number_text::parse(RemainingSecondsText));
        const std::optional<std::string> shown = services_.timeFormat.longTime(text);
        if (!shown) {
            throw Failure("'" + text + "' is not a valid time");
        }
        RemainingTimeText = *shown;
    });
}
