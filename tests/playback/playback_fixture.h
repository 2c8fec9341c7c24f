#pragma once

#include <string>
#include <vector>

#include "tests/support/player_fixture.h"

// A player whose playlist holds tracks the fake device can open, a few seconds long each.
struct PlaybackFixture : PlayerFixture {
    static constexpr int kTrackMs = 5000;

    // Loads one entry per name; the names in broken cannot be opened.
    void tracks(const std::vector<std::string>& names,
                const std::vector<std::string>& broken = {}) {
        for (const std::string& name : names) {
            device.lengths[name] = kTrackMs;
        }
        for (const std::string& name : broken) {
            device.lengths.erase(name);
        }
        load(names);
        player.TrackCount = std::to_string(names.size());
    }
    // Clicks the line at index, as the user does.
    void click(int index) {
        player.ViewList.select(index);
        player.ListBox1Click();
    }
    // Clicks the line at index and plays it.
    void play(int index) {
        click(index);
        player.Label2Click();
    }
    std::vector<std::string> opened() const { return device.opened; }
};
