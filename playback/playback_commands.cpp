// The playback commands: Play and the procedures that step to another line and call it, Pause,
// stop and reset, and seeking with the position slider.
#include "playback/local_media_path.h"
#include "playback/media_device.h"
#include "playlist/shorten_path.h"
#include "ui/number_text.h"
#include "ui/player.h"

void Player::Label2Click() {
    MediaDevice& device = services_.mediaDevice;
    guarded([&] {
        Flags.Stop = !ViewList.empty();
        Flags.Pause = !ViewList.empty();
        if (!ViewList.empty()) {
            PositionSlider.setValue(0);
        }
        TrackCount = number_text::of(ViewList.count());
        CurrentPath = PathList.selectedText();
        TitleText = ShortenPath(ViewList.selectedText(), kShortenBudget, services_.titleTextWidth);
        CurrentNumber = number_text::of(ViewList.selection() + 1);
        Timer3.setEnabled(false);
        Timer2.setEnabled(false);
    });
    if (ViewList.count() > 1) {
        Timer1.setEnabled(true);
    }
    guarded(
        [&] {
            SelectedNumber = number_text::of(ViewList.selection() + 1);
            device.SetSearchFolder(playListFolderOf(LastPlaylistPath));
            device.SetFileName(CurrentPath);
            device.Open();
            TrackLengthMs = device.Length();
            Timer7.setEnabled(true);
            device.Play();
            if (!ViewList.empty()) {
                Button2Click();
            }
            CurrentNumber = number_text::of(ViewList.selection() + 1);
            TitleText = ViewList.selectedText();
        },
        [&] { Timer3.setEnabled(true); });
}

void Player::Label4Click() {
    guarded([&] { services_.mediaDevice.Pause(); });
}

void Player::Label5Click() {
    Button9Click();
}

void Player::Button9Click() {
    PositionSlider.setValue(0);
    PositionSlider.visible = false;
    Timer7.setEnabled(false);
    Timer2.setEnabled(false);
    Timer1.setEnabled(false);
    Timer3.setEnabled(false);
    Flags.Stop = false;
    Flags.Pause = false;
    guarded([&] {
        MediaDevice& device = services_.mediaDevice;
        device.Stop();
        device.SetPosition(0);
        device.Close();
    });
    RemainingSecondsText.clear();
    RemainingTimeText.clear();
    Timer1.setEnabled(false);
}

void Player::selectTrackLastStarted() {
    guarded([&] { selectLineNumbered(number_text::parse(CurrentNumber)); });
}

void Player::setStepFlags() {
    const bool any = !ViewList.empty();
    Flags.Play = any;
    Flags.Prev = any;
    Flags.Next = any;
    Flags.Del = any;
}

void Player::playSelectedLine() {
    PathList.select(ViewList.selection());
    Label2Click();
}

void Player::Label15Click() {
    selectTrackLastStarted();
    guarded([&] {
        setStepFlags();
        Flags.Stop = true;
        Flags.Pause = true;
        ViewList.select(ViewList.selection() + 1);
        if (TrackCount == CurrentNumber) {
            ViewList.select(0);
        }
        playSelectedLine();
    });
}

void Player::Label16Click() {
    selectTrackLastStarted();
    guarded(
        [&] {
            setStepFlags();
            if (ViewList.selection() <= 0) {
                Button6Click();
            } else {
                ViewList.select(ViewList.selection() - 1);
            }
            playSelectedLine();
        },
        [&] { Label1Click(); });
}

void Player::Button6Click() {
    guarded([&] {
        ViewList.select(static_cast<int>(number_text::parse(TrackCount) - 1));
        playSelectedLine();
    });
}

void Player::Label1Click() {
    ListBox1Hint.clear();
    Flags.Pause = false;
    Flags.Stop = false;
}

void Player::Button1Click() {
    SelectedNumber = number_text::of(ViewList.selection() + 1);
    PositionSlider.setValue(0);
    Flags.Stop = true;
    Flags.Pause = true;
    ViewList.select(ViewList.selection() + 1);
    PathList.select(ViewList.selection());
    guarded([&] { Label2Click(); }, [&] { Button4Click(); });
}

void Player::Button4Click() {
    Timer2.setEnabled(false);
    guarded([&] {
        ViewList.select(ViewList.selection() + 1);
        playSelectedLine();
    });
}

void Player::Button5Click() {
    Flags.Stop = false;
    Flags.Pause = false;
    Flags.Next = false;
    Flags.Prev = false;
}

void Player::Button2Click() {
    Timer2.setEnabled(true);
    PositionSlider.visible = true;
}

void Player::Slider2MouseDown() {
    Timer2.setEnabled(false);
}

void Player::Slider2MouseUp() {
    Timer2.setEnabled(true);
    services_.mediaDevice.SetPosition(PositionSlider.value);
    services_.mediaDevice.Play();
}
