#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "desktop/mpris/media_controls.h"
#include "tests/support/player_fixture.h"

// The media controls of a player with three lines of a minute each, the second one playing, and
// a record of everything a command could change, to tell a command that ran from one that did
// nothing.
struct PlayingControls : PlayerFixture {
    static constexpr int kTrackMs = 60000;

    MediaControls controls{player};

    PlayingControls() {
        load({"/music/a.wav", "/music/b.wav", "/music/c.wav"});
        for (const std::string& path : paths()) {
            device.lengths[path] = kTrackMs;
        }
        player.ViewList.select(1);
        player.ListBox1Click();
        player.Label2Click();
    }

    auto snapshot() {
        const CommandFlags& f = player.Flags;
        return std::make_tuple(
            paths(), player.ViewList.selection(), player.CurrentNumber, device.opened,
            device.Mode(), device.Position(), player.VolumeSlider.value, fakeWindow.calls,
            std::vector<bool>{f.Play, f.Pause, f.Stop, f.Del, f.Clear, f.Next, f.Prev});
    }
};
