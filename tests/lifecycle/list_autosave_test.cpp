// List.wl follows the playlist between the start and the close: a change is saved within about
// two seconds, a burst of changes once, and nothing is written while the list stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/player_fixture.h"

namespace {

using Names = std::vector<std::string>;

struct ListAutosave : testing::Test {
    PlayerFixture f;

    void SetUp() override {
        f.files.state["List.wl"] = "/m/b.mp3\r\n";
        f.player.FormCreate();
        f.player.FormActivate();
    }
};

TEST_F(ListAutosave, AnUnchangedListIsNeverWritten) {
    f.clock.advance(10'000);
    EXPECT_EQ(f.files.written, Names{});
}

TEST_F(ListAutosave, ABurstOfChangesIsSavedOnceWithinTwoSeconds) {
    f.clock.advance(300);
    f.player.DropFileTarget1Drop({"/m/c.mp3"});
    f.clock.advance(400);
    f.player.DropFileTarget1Drop({"/m/a.mp3"});
    f.player.Sort1Click();
    f.clock.advance(1300);
    EXPECT_EQ(f.files.written, Names{"List.wl"});
    EXPECT_EQ(f.files.state["List.wl"], "/m/a.mp3\r\n/m/b.mp3\r\n/m/c.mp3\r\n");

    f.clock.advance(10'000);
    EXPECT_EQ(f.files.written, Names{"List.wl"});
    f.player.Label9Click();
    f.clock.advance(2000);
    EXPECT_EQ(f.files.written, (Names{"List.wl", "List.wl"}));
    EXPECT_EQ(f.files.state["List.wl"], "");
}

TEST_F(ListAutosave, AFailedSaveIsTriedAgain) {
    f.files.failWrites = true;
    f.player.DropFileTarget1Drop({"/m/c.mp3"});
    f.clock.advance(3000);
    EXPECT_EQ(f.files.state["List.wl"], "/m/b.mp3\r\n");
    f.files.failWrites = false;
    f.clock.advance(1000);
    EXPECT_EQ(f.files.state["List.wl"], "/m/b.mp3\r\n/m/c.mp3\r\n");
}

TEST(ListAutosaveOfAnUnreadableList, NeverReplacesTheListThatCouldNotBeKeptAside) {
    PlayerFixture f;
    f.files.state["List.wl"] = "/m/kept.mp3\r\n";
    f.files.unreadable.insert("List.wl");
    f.files.failMoves = true;
    f.player.FormCreate();
    f.player.DropFileTarget1Drop({"/m/c.mp3"});
    f.clock.advance(5000);
    f.player.FormClose();
    EXPECT_EQ(f.files.written, Names{});
}

}  // namespace
