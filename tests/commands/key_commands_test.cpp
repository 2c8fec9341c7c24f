// The command keys of the playlist view (key down) and of both sliders (key up): matched by code
// alone, started whatever the flags say, a failing command answered by clearing the playback
// flags.
#include <gtest/gtest.h>

#include <functional>

#include "platform/failure.h"
#include "playback/media_device.h"
#include "tests/commands/playing_fixture.h"

namespace {

using Handler = void (Player::*)(int);

struct KeyHandler {
    const char* name;
    Handler handler;
    bool slider;
};

const KeyHandler kHandlers[] = {
    {"ListBox1KeyDown", &Player::ListBox1KeyDown, false},
    {"Slider1KeyUp", &Player::Slider1KeyUp, true},
    {"Slider2KeyUp", &Player::Slider2KeyUp, true},
};

using Check = std::function<bool(PlayingFixture&)>;

bool plays(PlayingFixture& f, const char* file) {
    return f.device.opened.size() == 2 && f.device.opened.back() == file &&
           f.device.Mode() == MediaDevice::kPlaying;
}

struct KeyRow {
    const char* name;
    int key;
    bool onSliders;  // the sliders' table has every key but Enter and Delete
    Check done;
};

const KeyRow kKeys[] = {
    {"Enter plays", key_codes::kEnter, false, [](auto& f) { return plays(f, "a.wav"); }},
    {"X plays", key_codes::kX, true, [](auto& f) { return plays(f, "a.wav"); }},
    {"Space plays the next line", key_codes::kSpace, true,
     [](auto& f) { return plays(f, "b.wav"); }},
    {"V plays the line before", key_codes::kV, true, [](auto& f) { return plays(f, "c.wav"); }},
    {"W pauses", key_codes::kW, true,
     [](auto& f) { return f.device.Mode() == MediaDevice::kPaused; }},
    {"Z stops and resets", key_codes::kZ, true,
     [](auto& f) { return !f.device.isOpen() && !f.player.Timer7.enabled(); }},
    {"Delete deletes", key_codes::kDelete, false, [](auto& f) { return f.paths().size() == 2; }},
    {"Y clears", key_codes::kY, true, [](auto& f) { return f.paths().empty(); }},
    {"A adds", key_codes::kA, true, [](auto& f) { return f.dialogs.shown.size() == 1; }},
    {"S sorts", key_codes::kS, true,
     [](auto& f) {
         return f.paths() == std::vector<std::string>{"a.wav", "b.wav", "c.wav"};
     }},
    {"Escape closes", key_codes::kEscape, true,
     [](auto& f) { return f.fakeWindow.calls == std::vector<std::string>{"close"}; }},
};

TEST(KeyCommands, EachKeyStartsItsCommandWithEveryFlagOff) {
    for (const KeyHandler& handler : kHandlers) {
        for (const KeyRow& row : kKeys) {
            SCOPED_TRACE(std::string(handler.name) + ": " + row.name);
            PlayingFixture f;
            f.player.Flags = {};
            const auto before = f.snapshot();
            (f.player.*handler.handler)(row.key);
            if (handler.slider && !row.onSliders) {
                EXPECT_EQ(f.snapshot(), before);
            } else {
                EXPECT_TRUE(row.done(f));
            }
        }
    }
}

TEST(KeyCommands, OtherKeysDoNothing) {
    for (const KeyHandler& handler : kHandlers) {
        for (const int key : {0, 8, 9, 16, 66, 112, 0x2D, 0x6B}) {
            SCOPED_TRACE(std::string(handler.name) + ": " + std::to_string(key));
            PlayingFixture f;
            const auto before = f.snapshot();
            (f.player.*handler.handler)(key);
            EXPECT_EQ(f.snapshot(), before);
        }
    }
}

TEST(KeyCommands, ZWithNothingPlayingStillStopsAndResets) {
    for (const KeyHandler& handler : kHandlers) {
        SCOPED_TRACE(handler.name);
        PlayerFixture f;
        f.player.Flags.Stop = true;
        f.player.Flags.Pause = true;
        f.player.RemainingTimeText = "0:00:07";
        f.player.PositionSlider.visible = true;
        (f.player.*handler.handler)(key_codes::kZ);
        EXPECT_FALSE(f.player.Flags.Stop);
        EXPECT_FALSE(f.player.Flags.Pause);
        EXPECT_EQ(f.player.RemainingTimeText, "");
        EXPECT_FALSE(f.player.PositionSlider.visible);
    }
}

// A window whose close fails, to make a key command fail.
class FailingWindow : public FakeWindow {
public:
    void close() override {
        FakeWindow::close();
        throw Failure("The window cannot close");
    }
};

// The fixture's services with the failing window in place of the fake one.
struct FailingCloseFixture : PlayingFixture {
    FailingWindow failingWindow;
    Player failing{services({.window = &failingWindow})};
};

TEST(KeyCommands, AFailingCommandClearsStopPauseNextAndPrevAndGoesNoFurther) {
    for (const KeyHandler& handler : kHandlers) {
        SCOPED_TRACE(handler.name);
        FailingCloseFixture f;
        f.failing.Flags = {true, true, true, true, true, true, true};
        EXPECT_NO_THROW((f.failing.*handler.handler)(key_codes::kEscape));
        EXPECT_EQ(f.failingWindow.calls, std::vector<std::string>{"close"});
        const CommandFlags& flags = f.failing.Flags;
        EXPECT_FALSE(flags.Stop || flags.Pause || flags.Next || flags.Prev);
        EXPECT_TRUE(flags.Play && flags.Del && flags.Clear);
    }
}

TEST(KeyCommands, TheSameFailureFromAMenuItemReachesTheFramework) {
    FailingCloseFixture f;
    f.failing.Flags = {true, true, true, true, true, true, true};
    EXPECT_THROW(f.failing.Exit1Click(), Failure);
    EXPECT_TRUE(f.failing.Flags.Stop);
}

}  // namespace
