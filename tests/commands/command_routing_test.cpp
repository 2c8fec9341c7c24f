// The buttons and menu items: the guarded ones start their command only while its flag is set,
// the others always.
#include <gtest/gtest.h>

#include "playback/media_device.h"
#include "tests/commands/playing_fixture.h"

namespace {

using Trigger = void (Player::*)();

struct GuardedTrigger {
    const char* name;
    Trigger trigger;
    bool CommandFlags::*flag;
};

const GuardedTrigger kGuarded[] = {
    {"SpeedButton5 (Prev)", &Player::SpeedButton5Click, &CommandFlags::Prev},
    {"SpeedButton1 (Play)", &Player::SpeedButton1Click, &CommandFlags::Play},
    {"SpeedButton4 (Next)", &Player::SpeedButton4Click, &CommandFlags::Next},
    {"SpeedButton2 (Pause)", &Player::SpeedButton2Click, &CommandFlags::Pause},
    {"SpeedButton3 (Stop)", &Player::SpeedButton3Click, &CommandFlags::Stop},
    {"Del1", &Player::Del1Click, &CommandFlags::Del},
    {"Clear1", &Player::Clear1Click, &CommandFlags::Clear},
    {"Next1", &Player::Next1Click, &CommandFlags::Next},
    {"Previous1", &Player::Previous1Click, &CommandFlags::Prev},
    {"Pause1", &Player::Pause1Click, &CommandFlags::Pause},
    {"Stop1", &Player::Stop1Click, &CommandFlags::Stop},
};

TEST(GuardedTriggers, DoNothingWhileTheirFlagIsOff) {
    for (const GuardedTrigger& row : kGuarded) {
        SCOPED_TRACE(row.name);
        PlayingFixture f;
        // Every other flag on: only the trigger's own flag decides.
        f.player.Flags = {true, true, true, true, true, true, true};
        f.player.Flags.*row.flag = false;
        const auto before = f.snapshot();
        (f.player.*row.trigger)();
        EXPECT_EQ(f.snapshot(), before);
    }
}

TEST(GuardedTriggers, StartTheirCommandWhenOnlyTheirFlagIsOn) {
    for (const GuardedTrigger& row : kGuarded) {
        SCOPED_TRACE(row.name);
        PlayingFixture f;
        f.player.Flags = {};
        f.player.Flags.*row.flag = true;
        const auto before = f.snapshot();
        (f.player.*row.trigger)();
        EXPECT_NE(f.snapshot(), before);
    }
}

TEST(GuardedTriggers, StopFromTheTrayStopsAndResetsWhateverTheNextFlagSays) {
    for (const bool next : {false, true}) {
        PlayingFixture f;
        f.player.Flags = {};
        f.player.Flags.Stop = true;
        f.player.Flags.Next = next;
        f.player.Stop1Click();
        EXPECT_NE(f.device.Mode(), MediaDevice::kPlaying);
        EXPECT_FALSE(f.player.Flags.Stop);
        EXPECT_FALSE(f.player.Timer7.enabled());
    }
}

TEST(GuardedTriggers, PauseFromTheTrayPausesOnlyWithItsFlag) {
    PlayingFixture f;
    f.player.Flags.Pause = false;
    f.player.Pause1Click();
    EXPECT_EQ(f.device.Mode(), MediaDevice::kPlaying);
    f.player.Flags.Pause = true;
    f.player.Pause1Click();
    EXPECT_EQ(f.device.Mode(), MediaDevice::kPaused);
}

struct PlainTrigger {
    const char* name;
    Trigger trigger;
    const char* windowCall;  // what the window is asked for, or nullptr
};

const PlainTrigger kPlain[] = {
    {"DsFancyButton1 (Menu)", &Player::DsFancyButton1Click, "popupMainMenu"},
    {"Label14", &Player::Label14Click, "popupMainMenu"},
    {"context-menu key", &Player::ContextMenuKeyDown, "popupMainMenuBelowMenuButton"},
    {"Exit1", &Player::Exit1Click, "close"},
    {"Exit2", &Player::Exit2Click, "close"},
    {"SpeedButton6 (x)", &Player::SpeedButton6Click, "close"},
    {"SpeedButton7 (>>)", &Player::SpeedButton7Click, "minimize"},
    {"Show1", &Player::Show1Click, "showAndRaise"},
    {"Abuot1", &Player::Abuot1Click, "showAboutBox"},
    {"SpeedButton8 (>)", &Player::SpeedButton8Click, nullptr},
    {"Add1", &Player::Add1Click, nullptr},
    {"ListBox1 double click", &Player::ListBox1DblClick, nullptr},
};

TEST(PlainTriggers, ActWithEveryFlagOff) {
    for (const PlainTrigger& row : kPlain) {
        SCOPED_TRACE(row.name);
        PlayingFixture f;
        f.player.Flags = {};
        const auto before = f.snapshot();
        (f.player.*row.trigger)();
        EXPECT_NE(f.snapshot(), before);
        if (row.windowCall != nullptr) {
            ASSERT_FALSE(f.fakeWindow.calls.empty());
            EXPECT_EQ(f.fakeWindow.calls.back(), row.windowCall);
        }
    }
}

TEST(PlainTriggers, DoubleClickPlaysTheLineWhileThePlayFlagIsOff) {
    PlayingFixture f;
    f.player.Flags = {};
    f.player.ViewList.select(2);
    f.player.ListBox1Click();
    f.player.ListBox1DblClick();
    EXPECT_EQ(f.device.opened.back(), "b.wav");
    EXPECT_EQ(f.device.Mode(), MediaDevice::kPlaying);
}

}  // namespace
