#pragma once

#include <string>
#include <vector>

#include "tests/support/fake_services.h"
#include "ui/player.h"

// A player on fakes and a virtual clock, for tests of its logic that never wait on wall time.
struct PlayerFixture : FakeServices {
    Player player{services()};

    // Fills the playlist with entries and rebuilds the view, as loading a list does.
    void load(const std::vector<std::string>& entries);
    // Lets ms pass for both the timers and the playing device, a second at a time.
    void run(int ms);
    std::vector<std::string> viewLines() const;
    std::vector<std::string> paths() const;
};
