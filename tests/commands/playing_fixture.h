#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "tests/support/player_fixture.h"

// A player with three lines whose second one plays, and a record of everything a command could
// change, to tell a command that ran from one that did nothing.
struct PlayingFixture : PlayerFixture {
    PlayingFixture() {
        load({"c.wav", "a.wav", "b.wav"});
        for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
            device.lengths[name] = 60000;
        }
        player.ViewList.select(1);
        player.ListBox1Click();
        player.Label2Click();
    }

    auto snapshot() {
        const CommandFlags& f = player.Flags;
        return std::make_tuple(
            paths(), player.ViewList.selection(), player.CurrentNumber, device.opened,
            device.Mode(), player.Timer1.enabled(), player.Timer7.enabled(), fakeWindow.calls,
            dialogs.shown.size(), tray.iconVisible, tray.hideMainFormCalls,
            std::vector<bool>{f.Play, f.Pause, f.Stop, f.Del, f.Clear, f.Next, f.Prev});
    }
};
