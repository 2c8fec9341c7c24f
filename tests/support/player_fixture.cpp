#include "tests/support/player_fixture.h"

#include <algorithm>

void PlayerFixture::load(const std::vector<std::string>& entries) {
    player.PathList.clear();
    for (const std::string& entry : entries) {
        player.PathList.append(entry);
    }
    player.RebuildViewList();
}

void PlayerFixture::run(int ms) {
    while (ms > 0) {
        const int step = std::min(ms, 1000);
        device.advance(step);
        clock.advance(step);
        ms -= step;
    }
}

namespace {
template <typename List>
std::vector<std::string> textsOf(const List& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.count(); ++i) {
        texts.push_back(list.text(i));
    }
    return texts;
}
}  // namespace

std::vector<std::string> PlayerFixture::viewLines() const {
    return textsOf(player.ViewList);
}

std::vector<std::string> PlayerFixture::paths() const {
    return textsOf(player.PathList);
}
