// The playback commands: Play and the procedures that step to another line and call it, Pause,
// stop and reset, and seeking with the position slider.
#include <set>
#include <utility>

#include "playback/local_media_path.h"
#include "playback/media_device.h"
#include "playlist/shorten_path.h"
#include "ui/number_text.h"
#include "ui/player.h"

// Starts the selected line in two stages. The guarded block resets flags, texts and timers at
// once; the open itself is described by a LineStart copied from the lists, so moving the selection
// later does not change which path and folder are opened. With opensDeferred_ set, that LineStart
// waits in pendingOpen_ until finishPendingOpen runs; otherwise it goes straight to openLine.
void Player::Label2Click() {
    const bool firstBlockRan = guarded([&] {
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
    LineStart start{.path = CurrentPath,
                    .searchFolder = playListFolderOf(LastPlaylistPath),
                    .selection = ViewList.selection(),
                    .listEmpty = ViewList.empty()};
    // A first block run to its end has written everything of the pending open's but the device
    // and what a failed open of this line leaves standing, which openLine settles: the pending
    // open is passed over. A block cut short leaves more of it standing, so it runs now, after
    // this block's first steps, none of which it reads or writes.
    if (opensDeferred_ && firstBlockRan) {
        // The replaced start is kept, oldest first, because openLine needs it if the newest file
        // fails to open.
        if (pendingOpen_) {
            passedOver_.push_back(std::move(*pendingOpen_));
        }
        pendingOpen_ = std::move(start);
        return;
    }
    // The older open goes first, so the device and the fields openLine writes end up showing this
    // line.
    finishPendingOpen();
    openLine(start, {});
}

// Runs the waiting open, or does nothing when there is none. Both members are emptied into locals
// before openLine is called, so a start made during the open finds no stale request.
void Player::finishPendingOpen() {
    if (!pendingOpen_) {
        return;
    }
    const LineStart start = std::move(*pendingOpen_);
    pendingOpen_.reset();
    const std::vector<LineStart> passedOver = std::move(passedOver_);
    passedOver_.clear();
    openLine(start, passedOver);
}

void Player::openLine(const LineStart& start, const std::vector<LineStart>& passedOver) {
    MediaDevice& device = services_.mediaDevice;
    bool opened = false;
    guarded(
        [&] {
            SelectedNumber = number_text::of(start.selection + 1);
            device.SetSearchFolder(start.searchFolder);
            device.SetFileName(start.path);
            device.Open();
            // Marks the point after which a failure no longer concerns the open. If Length or Play
            // fails, Timer3 is still started, but the passed-over starts are not tried, since this
            // file did open.
            opened = true;
            TrackLengthMs = device.Length();
            Timer7.setEnabled(true);
            device.Play();
            if (!start.listEmpty) {
                Button2Click();
            }
            // Written from the stored selection, not the present one: selection 4 gives number 5
            // even if another line has been selected since.
            CurrentNumber = number_text::of(start.selection + 1);
            TitleText = ViewList.text(start.selection);
        },
        [&] {
            if (!opened) {
                keepWhatPassedOverStartsLeft(passedOver, start);
            }
            Timer3.setEnabled(true);
        });
}

// Recreates what the skipped starts would have left behind had each been opened in turn. It goes
// back from the newest until one file opens, taking its length and showing the slider, then closes
// the device and puts the failed line's folder and name back on it.
void Player::keepWhatPassedOverStartsLeft(const std::vector<LineStart>& passedOver,
                                          const LineStart& failed) {
    MediaDevice& device = services_.mediaDevice;
    // The device promises that a file it opened gives its length and plays, so a passed-over
    // start whose file opens needs neither a play nor, after it, any start before it.
    std::set<std::pair<std::string, std::string>> unopened{{failed.path, failed.searchFolder}};
    for (auto start = passedOver.rbegin(); start != passedOver.rend(); ++start) {
        // A path and folder pair that has already failed is not opened again, and the set begins
        // with the failed line itself. With A, B, A passed over before C, the order is A, then B,
        // and the oldest A is skipped.
        if (!unopened.insert({start->path, start->searchFolder}).second) {
            continue;
        }
        const bool opened = guarded([&] {
            device.SetSearchFolder(start->searchFolder);
            device.SetFileName(start->path);
            device.Open();
            TrackLengthMs = device.Length();
            Timer7.setEnabled(true);
            PositionSlider.visible = true;
        });
        if (opened) {
            break;
        }
    }
    // Guarded separately, so a failing Close cannot keep the failed line's folder and name from
    // being restored.
    guarded([&] { device.Close(); });
    device.SetSearchFolder(failed.searchFolder);
    device.SetFileName(failed.path);
}

void Player::Label4Click() {
    guarded([&] { services_.mediaDevice.Pause(); });
}

void Player::Label5Click() {
    Button9Click();
}

// The controls, timers and flags are reset before the device is touched, and the device calls are
// guarded, so a device failure still leaves the player looking stopped.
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

// Steps count from the line last started, not from one merely highlighted. If the number cannot be
// turned into a line, the guard ends the attempt and the step goes on from the present selection.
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

// PathList must follow ViewList before the call: Label2Click takes the path from the first and the
// title and number from the second.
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
            // Stepping back from the first line, or with no line selected, wraps to the end: a
            // TrackCount of 5 makes Button6Click select index 4.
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
    // Holds the number of the line being left, so it is read before the selection moves; openLine
    // replaces it with that of the line it starts.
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

// Undoes the Timer2 stop made in Label2Click; openLine calls it once the device plays a line from
// a list that is not empty.
void Player::Button2Click() {
    Timer2.setEnabled(true);
    PositionSlider.visible = true;
}

void Player::Slider2MouseDown() {
    Timer2.setEnabled(false);
}

// The slider's value goes to the device unscaled, so both must use the same unit. Timer2, off
// since the button went down, is on again before the device calls, so their failure cannot leave
// it off.
void Player::Slider2MouseUp() {
    Timer2.setEnabled(true);
    services_.mediaDevice.SetPosition(PositionSlider.value);
    services_.mediaDevice.Play();
}
