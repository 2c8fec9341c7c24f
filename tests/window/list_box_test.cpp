// The playlist view acts as a single-selection list box: the user moves the selected line but
// never removes it, the list keeps no current line apart from it, and every left press on a line
// reports a click.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <string>

#include "tests/window/window_fixture.h"

namespace {

struct ListBoxTest : PlayingListTest {
    QPoint centreOf(int line) { return view().visualRect(view().model()->index(line, 0)).center(); }

    void pressOn(const QPoint& point, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(view().viewport(), Qt::LeftButton, modifiers, point);
    }

    int shownSelection() {
        const QModelIndexList rows = view().selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    int currentRow() { return view().currentIndex().isValid() ? view().currentIndex().row() : -1; }

    // The selection as the player and the view hold it; the view's current line follows it.
    void expectSelected(int line) {
        EXPECT_EQ(f.player.ViewList.selection(), line);
        EXPECT_EQ(shownSelection(), line);
        EXPECT_EQ(currentRow(), line);
    }
};

TEST_F(ListBoxTest, APressBelowTheLastLineChangesNothing) {
    const QPoint below(centreOf(2).x(), view().viewport()->height() - 2);
    ASSERT_FALSE(view().indexAt(below).isValid());
    pressOn(below);
    expectSelected(1);
    EXPECT_EQ(f.player.SelectedNumber, "2");

    // Delete then removes the selected line, not the one a cleared selection would have named.
    QTest::keyClick(&view(), Qt::Key_Delete);
    EXPECT_EQ(f.paths(), (std::vector<std::string>{"c.wav", "b.wav"}));
}

TEST_F(ListBoxTest, NoModifierDeselectsTheLine) {
    pressOn(centreOf(1), Qt::ControlModifier);
    expectSelected(1);
    // Space is Next; with Ctrl as well, the list must not toggle the line Next selects.
    QTest::keyClick(&view(), Qt::Key_Space, Qt::ControlModifier);
    ASSERT_NE(f.player.ViewList.selection(), -1);
    expectSelected(f.player.ViewList.selection());
}

TEST_F(ListBoxTest, AControlPressOnAnotherLineSelectsIt) {
    pressOn(centreOf(2), Qt::ControlModifier);
    expectSelected(2);
    EXPECT_EQ(f.player.CurrentPath, "b.wav");
}

TEST_F(ListBoxTest, APressOnTheSelectedLineStillReportsAClick) {
    f.player.Timer3.setEnabled(true);
    f.player.CurrentPath = "elsewhere";
    pressOn(centreOf(1));
    EXPECT_FALSE(f.player.Timer3.enabled());
    EXPECT_EQ(f.player.CurrentPath, "a.wav");
}

TEST(ListBox, SpaceOnTheLastLineBeforeAnythingPlayedSkipsToTheFirstAsNextDoes) {
    WindowFixture f;
    f.show();
    for (const char* name : {"c.wav", "a.wav", "b.wav"}) {
        f.player.PathList.append(name);
    }
    f.player.RebuildViewList();
    f.window->refresh();
    auto& view = f.control<QAbstractItemView>("ListBox1");
    view.setFocus();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(view.model()->index(2, 0)).center());

    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(f.player.ViewList.selection(), -1);
    EXPECT_TRUE(view.selectionModel()->selectedRows().isEmpty());
    EXPECT_FALSE(view.currentIndex().isValid());
    ASSERT_TRUE(f.player.Timer3.enabled());

    f.clock.advance(1000);
    EXPECT_EQ(f.player.ViewList.selection(), 0);
    EXPECT_EQ(f.player.CurrentPath, "c.wav");
}

TEST_F(ListBoxTest, TheListTakingTheFocusMakesNoLineCurrent) {
    f.player.ViewList.select(-1);
    f.window->refresh();
    view().clearFocus();
    view().setFocus(Qt::TabFocusReason);
    expectSelected(-1);
}

TEST_F(ListBoxTest, TheNavigationKeysMoveTheSelectionAndReportIt) {
    QTest::keyClick(&view(), Qt::Key_Down);
    expectSelected(2);
    EXPECT_EQ(f.player.CurrentPath, "b.wav");
    QTest::keyClick(&view(), Qt::Key_Home);
    expectSelected(0);
    QTest::keyClick(&view(), Qt::Key_End);
    expectSelected(2);
    EXPECT_EQ(f.player.SelectedNumber, "3");
}

TEST_F(ListBoxTest, TheFirstKeyWithNoLineSelectedMovesAsFromAnyLine) {
    const struct {
        Qt::Key key;
        int selected;
    } cases[] = {{Qt::Key_End, 2}, {Qt::Key_Home, 0}, {Qt::Key_Down, 0}};
    for (const auto& c : cases) {
        f.player.ViewList.select(-1);
        f.window->refresh();
        expectSelected(-1);
        QTest::keyClick(&view(), c.key);
        expectSelected(c.selected);
        EXPECT_EQ(f.player.SelectedNumber, std::to_string(c.selected + 1)) << c.key;
    }
}

TEST_F(ListBoxTest, TheLineThePlayerSelectsBecomesTheCurrentLine) {
    f.player.ViewList.select(0);
    f.window->refresh();
    expectSelected(0);
    QTest::keyClick(&view(), Qt::Key_Down);
    expectSelected(1);
}

}  // namespace
