// The names the player has taken are in the list it saves at the close, though their expansion
// had not answered yet when the window began to close.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/fake_services.h"
#include "ui/player.h"

namespace {

// A player whose expansion answers only when told, as the threaded one does while it reads.
struct HeldNamesFixture : FakeServices {
    HeldExpansion expansion{{.folders = folders, .files = files, .collation = collation}};
    Player player{services({.expansion = &expansion})};

    HeldNamesFixture() { device.lengths["/m/open.mp3"] = 5000; }

    // A request of each kind, none answered: a later start's open, a drop of a folder and the
    // Add dialog's files, one of which cannot be an entry.
    void takeNamesOfEveryKind() {
        folders.addFile("/drop/y.mp3");
        folders.addFile("/drop/x.mp3");
        player.OpenFiles({"/m/open.mp3"});
        player.DropFileTarget1Drop({"/drop"});
        dialogs.answers = {std::vector<std::string>{"/m/added.mp3", "/m/line\nbreak.mp3"}};
        player.Label3Click();
    }
};

TEST(ClosingWithNamesPending, TheyAreAppendedInTheirOrderBeforeTheSaveAndNothingPlays) {
    HeldNamesFixture f;
    f.files.state["List.wl"] = "/m/a.mp3\r\n";
    f.player.FormCreate();
    f.takeNamesOfEveryKind();
    ASSERT_EQ(f.expansion.held(), 3u);
    f.tray.iconVisible = true;
    EXPECT_NO_THROW(f.player.FormClose());
    EXPECT_EQ(f.files.state.at("List.wl"),
              "/m/a.mp3\r\n/m/open.mp3\r\n/drop/x.mp3\r\n/drop/y.mp3\r\n/m/added.mp3\r\n");
    ASSERT_EQ(f.expansion.finishBounds.size(), 1u);
    EXPECT_GT(f.expansion.finishBounds[0], std::chrono::milliseconds(0));
    EXPECT_LE(f.expansion.finishBounds[0], std::chrono::seconds(2));
    // Their append only: no file is opened, no name remembered, and the close goes on as ever.
    EXPECT_TRUE(f.device.opened.empty());
    EXPECT_EQ(f.files.written, (std::vector<std::string>{"List.wl"}));
    EXPECT_FALSE(f.tray.iconVisible);
}

TEST(ClosingWithNamesPending, WhatTheBoundLeavesIsDroppedAndTheRestIsSaved) {
    HeldNamesFixture f;
    f.player.FormCreate();
    f.expansion.answeredWithinBound = 1;
    f.takeNamesOfEveryKind();
    f.player.FormClose();
    EXPECT_EQ(f.files.state.at("List.wl"), "/m/open.mp3\r\n");
    EXPECT_EQ(f.expansion.dropped, 2u);
    EXPECT_EQ(f.expansion.held(), 0u);
}

}  // namespace
