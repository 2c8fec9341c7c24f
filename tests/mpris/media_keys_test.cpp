// The keyboard's media keys on the real controls of the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "desktop/mpris/media_controls.h"
#include "desktop/mpris/media_key_filter.h"
#include "playback/media_device.h"
#include "playlist/playlist_view.h"
#include "tests/window/window_fixture.h"
#include "ui/skin_slider.h"

namespace {

// The main window with its keyboard controls taking the media keys, as the program has them.
struct MediaKeysFixture : WindowFixture {
    MediaControls controls{player};
    MediaKeyFilter filter{
        controls,
        dispatcher,
        {&window->playlistView(), &window->positionSlider(), &window->volumeSlider()}};

    MediaKeysFixture() {
        show();
        startPlaying();
    }
};

void send(QWidget& control, QEvent::Type type, Qt::Key key, bool autoRepeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(&control, &event);
}

void press(QWidget& control, Qt::Key key, bool autoRepeat = false) {
    send(control, QEvent::KeyPress, key, autoRepeat);
}

// Pressed and released; QTest's key clicks know no media keys.
void click(QWidget& control, Qt::Key key) {
    send(control, QEvent::KeyPress, key);
    send(control, QEvent::KeyRelease, key);
}

TEST(MediaKeys, EachKeyRunsItsMediaCommandOnTheListAndOnEitherSlider) {
    const struct {
        Qt::Key key;
        const char* currentNumber;
        int mode;
    } cases[] = {
        {Qt::Key_MediaNext, "3", MediaDevice::kPlaying},
        {Qt::Key_MediaPrevious, "1", MediaDevice::kPlaying},
        {Qt::Key_MediaPause, "2", MediaDevice::kPaused},
        {Qt::Key_MediaTogglePlayPause, "2", MediaDevice::kPaused},
        {Qt::Key_MediaStop, "2", MediaDevice::kNotReady},
    };
    for (const char* name : {"ListBox1", "Slider1", "Slider2"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(c.key));
            MediaKeysFixture f;
            QWidget& control = f.control(name);
            control.setFocus();
            click(control, c.key);
            EXPECT_EQ(f.player.CurrentNumber, c.currentNumber);
            EXPECT_EQ(f.device.Mode(), c.mode);
            EXPECT_TRUE(f.errors.shown.empty());
        }
    }
}

TEST(MediaKeys, PlayResumesAPausedTrackAndTheToggleTakesItBack) {
    MediaKeysFixture f;
    QWidget& list = f.control("ListBox1");
    click(list, Qt::Key_MediaTogglePlayPause);
    EXPECT_EQ(f.device.Mode(), MediaDevice::kPaused);
    click(list, Qt::Key_MediaPlay);
    EXPECT_EQ(f.device.Mode(), MediaDevice::kPlaying);
    click(list, Qt::Key_MediaTogglePlayPause);
    click(list, Qt::Key_MediaTogglePlayPause);
    EXPECT_EQ(f.device.Mode(), MediaDevice::kPlaying);
    EXPECT_EQ(f.device.opened.size(), 1u) << "a resume started the track afresh";
}

TEST(MediaKeys, AHeldKeyActsOnceAndTheControlNeverSeesIt) {
    MediaKeysFixture f;
    QWidget& slider = f.control("Slider1");
    slider.setFocus();
    const int volume = f.player.VolumeSlider.value;
    press(slider, Qt::Key_MediaNext);
    press(slider, Qt::Key_MediaNext, true);
    press(slider, Qt::Key_MediaNext, true);
    EXPECT_EQ(f.player.CurrentNumber, "3");
    EXPECT_EQ(f.player.VolumeSlider.value, volume);
}

}  // namespace
