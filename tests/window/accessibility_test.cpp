// What a screen reader finds of the window through Qt's accessibility interface: every control's
// role, name and actions, buttons pressed and lines selected through it as by the mouse, and the
// about box's words.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "desktop/about_box.h"
#include "playback/media_device.h"
#include "tests/window/window_fixture.h"
#include "ui/accessibility/playing_state.h"
#include "ui/player_menus.h"

namespace {

// Throws instead of returning null, so callers can use the reference at once and the running test
// fails with the reason. Qt owns the interface; callers must not delete it.
QAccessibleInterface& accessibleOf(QObject& object) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(&object);
    if (found == nullptr) {
        throw std::runtime_error("no accessible interface");
    }
    return *found;
}

// A control without an action interface gives an empty list, which is what the {} rows of the
// table below expect.
QStringList actionsOf(QAccessibleInterface& control) {
    return control.actionInterface() != nullptr ? control.actionInterface()->actionNames()
                                                : QStringList();
}

TEST(Accessibility, EveryControlHasItsRoleNameAndActions) {
    // One row for each control: the object name to find it by, then what its interface must
    // report. An empty description is checked too, so a hint that starts to leak into one fails
    // the test.
    const struct {
        const char* control;
        QAccessible::Role role;
        const char* name;
        const char* description;
        QStringList actions;
    } kControls[] = {
        {"SpeedButton5", QAccessible::Button, "Previous", "", {"Press"}},
        {"SpeedButton1", QAccessible::Button, "Play", "", {"Press"}},
        {"SpeedButton4", QAccessible::Button, "Next", "", {"Press"}},
        {"SpeedButton2", QAccessible::Button, "Pause", "", {"Press"}},
        {"SpeedButton3", QAccessible::Button, "Stop", "", {"Press"}},
        // The small buttons' hints stay their descriptions.
        {"SpeedButton8", QAccessible::Button, "Hide to tray", "Tray Icon", {"Press"}},
        {"SpeedButton7", QAccessible::Button, "Minimize", "Minimize", {"Press"}},
        {"SpeedButton6", QAccessible::Button, "Close", "Close", {"Press"}},
        {"DsFancyButton1", QAccessible::Button, "Menu", "", {"Press"}},
        {"ListBox1", QAccessible::List, "Playlist", "", {}},
        {"Slider2", QAccessible::Slider, "Position", "", {"SetFocus"}},
        {"Slider1", QAccessible::Slider, "Volume", "", {"SetFocus"}},
        // The title strip and the clock are read by their texts.
        {"Label12", QAccessible::StaticText, "2. a.wav", "", {}},
        {"Label24", QAccessible::StaticText, "0:01:00", "", {}},
    };
    // The title and clock rows expect the texts of a playing track, so playback is started and the
    // window refreshed before any row is read.
    WindowFixture f;
    f.show();
    f.startPlaying();
    f.player.Timer7Timer();
    f.window->refresh();
    for (const auto& row : kControls) {
        SCOPED_TRACE(row.control);
        QAccessibleInterface& control = accessibleOf(f.control(row.control));
        EXPECT_EQ(control.role(), row.role);
        EXPECT_EQ(control.text(QAccessible::Name), row.name);
        EXPECT_EQ(control.text(QAccessible::Description), row.description);
        EXPECT_EQ(actionsOf(control), row.actions);
        // The role decides this: the two sliders must offer a value, and the other twelve controls
        // must not.
        EXPECT_EQ(control.valueInterface() != nullptr, row.role == QAccessible::Slider);
    }
    // Each line of the playlist is read as it is shown.
    QAccessibleInterface& list = accessibleOf(f.control("ListBox1"));
    // Stops the test on a wrong count, since the lines below dereference the first child.
    ASSERT_EQ(list.childCount(), 3);
    EXPECT_EQ(list.child(0)->role(), QAccessible::ListItem);
    EXPECT_EQ(list.child(0)->text(QAccessible::Name), "1. c.wav");
}

// The title follows the mode's word while playing or paused and is dropped when stopped, even if
// one is given. Mode 0 with no title reads as stopped too.
TEST(Accessibility, ThePlayingStateNamesTheModeAndTheLine) {
    const struct {
        int mode;
        const char* title;
        const char* text;
    } kStates[] = {
        {MediaDevice::kPlaying, "2. b.wav", "Playing 2. b.wav"},
        {MediaDevice::kPaused, "2. b.wav", "Paused 2. b.wav"},
        {MediaDevice::kStopped, "2. b.wav", "Stopped"},
        {0, "", "Stopped"},  // no file open
    };
    for (const auto& row : kStates) {
        EXPECT_EQ(playingStateText(row.mode, row.title), row.text) << row.mode;
    }
}

TEST(Accessibility, TheWindowKeepsItsNameWhileMinimised) {
    WindowFixture f;
    f.show();
    // The same interface is asked before and after minimising, so the name has to be right at the
    // time of each reading.
    QAccessibleInterface& window = accessibleOf(*f.window);
    EXPECT_EQ(window.text(QAccessible::Name), "Wavelark");
    f.window->showMinimized();
    QApplication::processEvents();
    // Without this the second reading could pass on a window that had never been minimised.
    ASSERT_TRUE(f.window->isMinimized());
    EXPECT_EQ(window.text(QAccessible::Name), "Wavelark");
}

// What the user and the player see after a button was used.
auto outcomeOf(WindowFixture& f) {
    // make_tuple copies the error list, so the result can still be compared after its fixture is
    // gone. The main menu's visibility is included because opening it is all that some button may
    // visibly do.
    return std::make_tuple(f.snapshot(), f.window->isMinimized(),
                           f.window->menus().mainMenu().isVisible(), f.errors.shown);
}

// Presses through the accessibility interface and waits for the press to be let go, as Qt lets
// it go a moment later.
void pressThroughAccessibility(QAbstractButton& button) {
    // The ASSERT macros return from the function they stand in, so it has to be void, and a
    // failure here does not by itself stop the calling test.
    QAccessibleInterface& control = accessibleOf(button);
    ASSERT_NE(control.actionInterface(), nullptr);
    control.actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // qWaitFor keeps the event loop running, which the delayed release needs in order to happen.
    // It gives up after its default of five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !button.isDown(); }));
}

// Uses each button twice under the same flag, through the interface and with the mouse, in
// separate windows, and compares what the two leave behind. The five guarded buttons run with the
// flag off and on, the four others once, so there are 14 comparisons.
TEST(Accessibility, APressDoesWhatAClickDoesUnderTheSameFlag) {
    const struct {
        const char* button;
        bool CommandFlags::*flag;  // nullptr: the button has no guard
    } kButtons[] = {
        {"SpeedButton5", &CommandFlags::Prev},
        {"SpeedButton1", &CommandFlags::Play},
        {"SpeedButton4", &CommandFlags::Next},
        {"SpeedButton2", &CommandFlags::Pause},
        {"SpeedButton3", &CommandFlags::Stop},
        {"SpeedButton8", nullptr},
        {"SpeedButton7", nullptr},
        {"SpeedButton6", nullptr},
        {"DsFancyButton1", nullptr},
    };
    for (const auto& row : kButtons) {
        for (const bool flagOn : {false, true}) {
            // A button without a guard has no "off" case, so just the "on" pass is kept.
            if (row.flag == nullptr && !flagOn) {
                continue;
            }
            SCOPED_TRACE(std::string(row.button) + (flagOn ? " flag on" : " flag off"));
            // Builds a fresh window for each use, so the first use cannot influence the second. It
            // returns the state before and after the button.
            const auto useWith = [&](bool throughAccessibility) {
                WindowFixture f;
                f.show();
                f.startPlaying();
                if (row.flag != nullptr) {
                    // The member pointer picks the guard to set: for SpeedButton1 this writes
                    // Flags.Play.
                    f.player.Flags.*row.flag = flagOn;
                }
                const auto before = outcomeOf(f);
                auto& button = f.control<QAbstractButton>(row.button);
                if (throughAccessibility) {
                    pressThroughAccessibility(button);
                } else {
                    QTest::mouseClick(&button, Qt::LeftButton);
                }
                // Taken before the menu is hidden on the next line, since an open menu is part of
                // the outcome.
                const auto after = outcomeOf(f);
                f.window->menus().mainMenu().hide();
                return std::make_pair(before, after);
            };
            const auto [before, pressed] = useWith(true);
            const auto [unused, clicked] = useWith(false);
            EXPECT_EQ(pressed, clicked);
            // Equal outcomes alone would also hold if both uses did nothing. With the flag on the
            // press must change something, and with it off nothing.
            EXPECT_EQ(pressed == before, !flagOn);
        }
    }
}

TEST(Accessibility, PlayPressedThroughTheInterfacePlaysTheSelectedLine) {
    WindowFixture f;
    f.show();
    for (const char* name : {"a.wav", "b.wav"}) {
        f.player.PathList.append(name);
        f.device.lengths[name] = 60000;
    }
    // The order matters: the view list is rebuilt from the paths and the window refreshed from it,
    // and only then is there a second row for the interface to return.
    f.player.RebuildViewList();
    f.window->refresh();
    QAccessibleInterface& list = accessibleOf(f.control("ListBox1"));
    list.child(1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    pressThroughAccessibility(f.control<QAbstractButton>("SpeedButton1"));
    // Exactly one file was opened, and it is the selected second line, not the first. Rows count
    // from 0 and the player's numbers from 1, so child 1 gives "2".
    EXPECT_EQ(f.device.opened, std::vector<std::string>{"b.wav"});
    EXPECT_EQ(f.device.Mode(), MediaDevice::kPlaying);
    EXPECT_EQ(f.player.CurrentNumber, "2");
}

struct AccessibleListTest : PlayingListTest {
    QAccessibleInterface& list() { return accessibleOf(view()); }
    void toggle(int row) {
        list().child(row)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    }
    // Reads the selection from the widget itself, apart from the player's own lists, so a test can
    // check that the two agree. No selection gives -1.
    int shownSelection() {
        const QModelIndexList rows = view().selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
};

// Row 2 must arrive in both of the player's lists, in its number as "3" and in the widget.
TEST_F(AccessibleListTest, ALineSelectedThroughItsRowIsAClickOnIt) {
    f.player.ListBox1Hint = "hint";
    toggle(2);
    EXPECT_EQ(f.player.ViewList.selection(), 2);
    EXPECT_EQ(f.player.PathList.selection(), 2);
    EXPECT_EQ(f.player.SelectedNumber, "3");
    EXPECT_EQ(shownSelection(), 2);
    // No selection handler ran on a cleared selection on the way: it would have failed and
    // emptied the hint.
    EXPECT_EQ(f.player.ListBox1Hint, "hint");

    // The list's current line follows, so the arrow keys go on from the line selected.
    QTest::keyClick(&view(), Qt::Key_Up);
    // One line up from row 2.
    EXPECT_EQ(f.player.ViewList.selection(), 1);
}

TEST_F(AccessibleListTest, TheSelectedLineCannotBeDeselectedThroughItsRowOrTheTable) {
    toggle(1);
    ASSERT_NE(list().tableInterface(), nullptr);
    EXPECT_FALSE(list().tableInterface()->unselectRow(1));
    EXPECT_EQ(f.player.ViewList.selection(), 1);
    EXPECT_EQ(shownSelection(), 1);
}

// The table interface is a second way to select, apart from the row's own action, and must end the
// same: row 0 gives number "1", and the untouched hint shows that no handler failed on a cleared
// selection.
TEST_F(AccessibleListTest, ARowSelectedThroughTheTableIsAClickOnIt) {
    f.player.ListBox1Hint = "hint";
    ASSERT_TRUE(list().tableInterface()->selectRow(0));
    EXPECT_EQ(f.player.ViewList.selection(), 0);
    EXPECT_EQ(f.player.SelectedNumber, "1");
    EXPECT_EQ(f.player.ListBox1Hint, "hint");
}

TEST(Accessibility, TheAboutBoxGivesItsPicturesWordsAsItsDescription) {
    AboutBox box;
    QAccessibleInterface& described = accessibleOf(box);
    EXPECT_EQ(described.text(QAccessible::Name), "About");
    // The box is not shown in this test, so the description must be there from construction. The
    // two lines are joined by a newline, and fromUtf8 decodes the middle dot.
    EXPECT_EQ(described.text(QAccessible::Description),
              QString::fromUtf8("Wavelark 2.0\na small skinned player \u00b7 Qt 6 and libmpv"));
}

}  // namespace
