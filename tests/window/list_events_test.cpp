// Clicks and keys on the real playlist view reach the player through the dispatcher, and a
// failure that escapes a handler reaches the error box.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include "tests/window/window_fixture.h"
#include "ui/skin_slider.h"

namespace {

const std::vector<std::string> kEntries = {"/m/c.mp3", "/m/a.mp3", "/m/b.mp3"};

void loadEntries(WindowFixture& f) {
    for (const std::string& entry : kEntries) {
        f.player.PathList.append(entry);
    }
    f.player.RebuildViewList();
    f.window->refresh();
}

// Presses and releases a button on line (0-based) of the playlist view.
void clickLine(WindowFixture& f, int line, Qt::MouseButton button) {
    auto& view = f.control<QAbstractItemView>("ListBox1");
    const QPoint point = view.visualRect(view.model()->index(line, 0)).center();
    QTest::mouseClick(view.viewport(), button, {}, point);
}

TEST(PlaylistViewEvents, ALeftClickSelectsTheLineAndCopiesItIntoTheState) {
    WindowFixture f;
    f.show();
    loadEntries(f);
    clickLine(f, 1, Qt::LeftButton);
    EXPECT_EQ(f.player.ViewList.selection(), 1);
    EXPECT_EQ(f.player.PathList.selection(), 1);
    EXPECT_EQ(f.player.CurrentPath, "/m/a.mp3");
    EXPECT_EQ(f.player.SelectedNumber, "2");
    EXPECT_TRUE(f.player.Flags.Play);
}

TEST(PlaylistViewEvents, ARightClickReturnsToTheTrackLastStarted) {
    WindowFixture f;
    f.show();
    loadEntries(f);
    f.player.CurrentNumber = "1";
    clickLine(f, 2, Qt::LeftButton);
    clickLine(f, 1, Qt::RightButton);
    auto& view = f.control<QAbstractItemView>("ListBox1");
    EXPECT_EQ(f.player.ViewList.selection(), 0);
    EXPECT_EQ(view.selectionModel()->selectedRows().value(0).row(), 0);
    EXPECT_EQ(f.player.CurrentPath, "/m/c.mp3");
}

TEST(PlaylistViewEvents, DeleteSortAndClearKeysEditThePlaylist) {
    WindowFixture f;
    f.show();
    loadEntries(f);
    QWidget& list = f.control("ListBox1");
    list.setFocus();
    clickLine(f, 0, Qt::LeftButton);

    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(f.paths(), (std::vector<std::string>{"/m/a.mp3", "/m/b.mp3"}));

    f.player.PathList.append("/m/A0.mp3");
    f.player.RebuildViewList();
    QTest::keyClick(&list, Qt::Key_S);
    EXPECT_EQ(f.paths(), (std::vector<std::string>{"/m/a.mp3", "/m/A0.mp3", "/m/b.mp3"}));
    EXPECT_EQ(f.control<QAbstractItemView>("ListBox1").model()->rowCount(), 3);

    QTest::keyClick(&list, Qt::Key_Y);
    EXPECT_TRUE(f.paths().empty());
    EXPECT_EQ(f.control<QAbstractItemView>("ListBox1").model()->rowCount(), 0);
    EXPECT_TRUE(f.errors.shown.empty());
}

TEST(PlaylistViewEvents, ASeekWithNoFileOpenShowsTheDevicesFailureAndThePlayerGoesOn) {
    WindowFixture f;
    f.show();
    f.player.PositionSlider.visible = true;
    f.window->refresh();
    auto& slider = f.control<SkinSlider>("Slider2");
    QTest::mouseClick(&slider, Qt::LeftButton, {}, slider.thumbRect().center());
    EXPECT_EQ(f.errors.shown, std::vector<std::string>{"No MCI device open."});
    EXPECT_TRUE(f.player.Timer2.enabled());
    loadEntries(f);
    clickLine(f, 0, Qt::LeftButton);
    EXPECT_EQ(f.player.CurrentPath, "/m/c.mp3");
}

}  // namespace
