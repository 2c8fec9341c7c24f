// The sliders through Qt's accessibility interface: their values read as a person says them, and
// set as the mouse sets them, the position slider seeking as a release on it does.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <limits>

#include "playback/media_device.h"
#include "tests/window/window_fixture.h"
#include "ui/accessibility/slider_value_texts.h"
#include "ui/skin_slider.h"

namespace {

// Also insists on a value interface, so valueOf() can dereference it without a check of its own.
QAccessibleInterface& accessibleOf(SkinSlider& slider) {
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(&slider);
    if (control == nullptr || control->valueInterface() == nullptr) {
        throw std::runtime_error("no accessible value");
    }
    return *control;
}

QAccessibleValueInterface& valueOf(SkinSlider& slider) {
    return *accessibleOf(slider).valueInterface();
}

TEST(SliderValueTexts, SayTimesAndPercentages) {
    const struct {
        int position;
        int length;
        const char* text;
    } kPositions[] = {
        {65000, 210000, "1:05 of 3:30"},    {0, 0, "0:00 of 0:00"},
        {999, 1000, "0:00 of 0:01"},        {59999, 60000, "0:59 of 1:00"},
        {600000, 900000, "10:00 of 15:00"}, {3725000, 7200000, "1:02:05 of 2:00:00"},
    };
    // Milliseconds are cut down to whole seconds, never rounded up: 59999 gives 0:59. Hours appear
    // once they are needed: 3725000 is 3600 + 125 seconds, so 1:02:05.
    for (const auto& row : kPositions) {
        EXPECT_EQ(positionValueText(row.position, row.length), row.text);
    }
    const struct {
        int value;
        const char* text;
    } kVolumes[] = {{0, "0%"}, {1, "0%"}, {2, "1%"}, {50, "20%"}, {128, "50%"}, {255, "100%"}};
    // Percentages round to the nearest, unlike the times: of 255, 1 is 0.39 % and reads 0%, 2 is
    // 0.78 % and reads 1%, 50 is 19.6 % and reads 20%.
    for (const auto& row : kVolumes) {
        EXPECT_EQ(volumeValueText(row.value, 255), row.text);
    }
}

// Three lines, the second one playing a one-minute track whose length the tracker has read.
struct PlayingWindow : WindowFixture {
    PlayingWindow() {
        show();
        startPlaying();
        // The timer's handler is called by hand, so the test does not wait for real time. The
        // refresh after it brings what it read into the widgets.
        player.Timer2Timer();
        window->refresh();
    }
    // The control names run against the order one might expect: Slider2 is the position and
    // Slider1 the volume.
    SkinSlider& position() { return control<SkinSlider>("Slider2"); }
    SkinSlider& volumeSlider() { return control<SkinSlider>("Slider1"); }

    // What a seek leaves: the device, the tracker, the slider and the error box.
    auto seekOutcome() {
        // Holds plain values, so the outcomes of two windows can be compared directly, and one
        // window's before and after a call.
        return std::make_tuple(device.isOpen(), device.Position(), device.Mode(),
                               player.Timer2.enabled(), player.PositionSlider.value, errors.shown);
    }
};

TEST(AccessibleSliders, ValuesAreReadInSecondsAndPercent) {
    PlayingWindow f;
    // One millisecond short of 36 seconds, to show that the value is cut to 35 just as the text
    // is.
    f.device.advance(35999);
    f.player.Timer2Timer();
    // 51 of 255 is exactly 20 %.
    f.player.SetVolumeSliderValue(51);
    f.window->refresh();
    EXPECT_EQ(accessibleOf(f.position()).text(QAccessible::Value), "0:35 of 1:00");
    EXPECT_EQ(valueOf(f.position()).currentValue(), 35.0);
    EXPECT_EQ(valueOf(f.position()).minimumValue(), 0.0);
    // The track's length is 60000 ms; the interface counts in seconds, so its range ends at 60.
    EXPECT_EQ(valueOf(f.position()).maximumValue(), 60.0);
    EXPECT_EQ(valueOf(f.position()).minimumStepSize(), 1);
    EXPECT_EQ(accessibleOf(f.volumeSlider()).text(QAccessible::Value), "20%");
    EXPECT_EQ(valueOf(f.volumeSlider()).currentValue(), 20.0);
    EXPECT_EQ(valueOf(f.volumeSlider()).maximumValue(), 100.0);
    EXPECT_EQ(valueOf(f.volumeSlider()).minimumStepSize(), 1);

    // The once-a-second update moves the thumb, and what is read with it.
    f.device.advance(2000);
    f.player.Timer2Timer();
    f.window->refresh();
    // 35999 + 2000 = 37999 ms, which again is cut, to 37.
    EXPECT_EQ(valueOf(f.position()).currentValue(), 37.0);
    EXPECT_EQ(accessibleOf(f.position()).text(QAccessible::Value), "0:37 of 1:00");
}

// The mouse run comes first and supplies the expected result: the value its drag ended on is set
// through the interface in a second window prepared the same way, and both must leave the same
// outcome.
TEST(AccessibleSliders, SettingThePositionSeeksAsAReleaseOfTheMouseDoes) {
    const struct {
        const char* state;
        void (*prepare)(PlayingWindow&);
        bool fails;
    } kStates[] = {
        {"playing", [](PlayingWindow&) {}, false},
        {"paused", [](PlayingWindow& f) { f.player.Label4Click(); }, false},
        // A file that failed to open after a track played leaves the slider shown; the
        // release's seek fails into the error box.
        {"no file open", [](PlayingWindow& f) { f.device.Close(); }, true},
    };
    for (const auto& row : kStates) {
        SCOPED_TRACE(row.state);
        PlayingWindow byMouse;
        row.prepare(byMouse);
        SkinSlider& slider = byMouse.position();
        // The press has to land on the thumb for the move to be a drag, so its centre is taken
        // from the slider itself.
        const QPoint grip = slider.thumbRect().center();
        const QPoint middle(slider.width() / 2, grip.y());
        QTest::mousePress(&slider, Qt::LeftButton, {}, grip);
        QTest::mouseMove(&slider, middle);
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, middle);
        // Read back instead of assumed, since the exact value depends on the slider's width in
        // pixels.
        const int released = slider.value();
        // A drag that never left the start would make the comparison below pass on two seeks to
        // zero.
        ASSERT_GT(released, 0);
        ASSERT_EQ(byMouse.errors.shown, row.fails ? std::vector<std::string>{"No MCI device open."}
                                                  : std::vector<std::string>{});

        PlayingWindow byInterface;
        row.prepare(byInterface);
        // The slider holds milliseconds and the interface takes seconds. The conversion back must
        // give the same millisecond, or the outcomes differ.
        valueOf(byInterface.position()).setCurrentValue(released / 1000.0);
        EXPECT_EQ(byInterface.seekOutcome(), byMouse.seekOutcome());
    }
}

TEST(AccessibleSliders, PlayPositionAndTrackerAfterASeekThroughTheInterface) {
    PlayingWindow f;
    // Pauses first, so the checks below also show that a seek sets a paused track playing again.
    f.player.Label4Click();
    // 36000.4 ms, which must end as the whole millisecond 36000.
    valueOf(f.position()).setCurrentValue(36.0004);
    EXPECT_EQ(f.device.Position(), 36000);
    EXPECT_EQ(f.device.Mode(), MediaDevice::kPlaying);
    EXPECT_TRUE(f.player.Timer2.enabled());
    EXPECT_EQ(f.position().value(), 36000);
    EXPECT_TRUE(f.errors.shown.empty());

    // Beyond the end it seeks to the length, where the device starts the track over.
    valueOf(f.position()).setCurrentValue(1e12);
    EXPECT_EQ(f.player.PositionSlider.value, 60000);
    EXPECT_EQ(f.device.Position(), 0);
    EXPECT_EQ(f.device.Mode(), MediaDevice::kPlaying);
}

TEST(AccessibleSliders, AHiddenSliderOrAValueThatIsNoNumberChangesNothing) {
    const struct {
        const char* name;
        // A QVariant, as that is what the interface accepts: a row can then pass an integer, a
        // double or a text. The 30 of the hidden row would be a valid position, so hiding alone
        // must stop it.
        QVariant value;
        bool hidden;
    } kCases[] = {
        {"hidden after stop", 30, true},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), false},
        {"infinite", std::numeric_limits<double>::infinity(), false},
        {"text", QStringLiteral("half"), false},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        PlayingWindow f;
        // Moves the track off its start, so a bad value taken as 0 would show up as a change.
        f.device.advance(10000);
        if (row.hidden) {
            f.player.Button9Click();
            f.window->refresh();
            ASSERT_FALSE(f.position().isVisible());
        }
        const auto before = f.seekOutcome();
        // Covers player state that the seek outcome leaves out.
        const auto flags = f.snapshot();
        valueOf(f.position()).setCurrentValue(row.value);
        EXPECT_EQ(f.seekOutcome(), before);
        EXPECT_EQ(f.snapshot(), flags);
    }
}

TEST(AccessibleSliders, SettingTheVolumeSetsItAsADragDoes) {
    PlayingWindow f;
    // Forgets the calls made while the window was set up, so the list below holds those of this
    // one change.
    f.volume.calls.clear();
    // 50.2 % of 255 is 128.01, so 128; that reads back as 50%.
    valueOf(f.volumeSlider()).setCurrentValue(50.2);
    EXPECT_EQ(f.player.VolumeSlider.value, 128);
    EXPECT_EQ(f.volumeSlider().value(), 128);
    // Exactly one call: moving the slider to match must not set the volume a second time.
    EXPECT_EQ(f.volume.calls, std::vector<int>{128});
    EXPECT_EQ(accessibleOf(f.volumeSlider()).text(QAccessible::Value), "50%");
    // The position, and the tracker with it, stay as they were.
    EXPECT_TRUE(f.player.Timer2.enabled());
    EXPECT_EQ(f.device.Mode(), MediaDevice::kPlaying);
}

}  // namespace
