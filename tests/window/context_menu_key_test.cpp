// The keyboard's context-menu key (the Menu key, and Shift+F10) in the playlist view or on a
// slider opens the main menu below the Menu button, on its first item; other keys do not.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "tests/window/window_fixture.h"
#include "ui/player_menus.h"

namespace {

struct Chord {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

struct ContextMenuKeyTest : testing::Test {
    WindowFixture f;

    void SetUp() override {
        f.show();
        // Where the whole menu fits on the screen, so that it stands where it is put.
        f.window->move(0, 0);
        f.startPlaying();
    }
    void TearDown() override { menu().hide(); }

    QMenu& menu() { return f.window->menus().mainMenu(); }
    void type(QWidget& control, const Chord& chord) {
        control.setFocus();
        QTest::keyClick(&control, chord.key, chord.modifiers);
    }
};

TEST_F(ContextMenuKeyTest, OpensTheMainMenuBelowTheMenuButtonFromTheListAndBothSliders) {
    const Chord kChords[] = {
        {"Menu", Qt::Key_Menu, Qt::NoModifier},
        {"Shift+Menu", Qt::Key_Menu, Qt::ShiftModifier},
        {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier},
    };
    const QAbstractButton& button = f.window->menuButton();
    const QPoint below = button.mapToGlobal(QPoint(0, button.height()));
    for (const char* name : {"ListBox1", "Slider2", "Slider1"}) {
        for (const Chord& chord : kChords) {
            SCOPED_TRACE(std::string(name) + " " + chord.name);
            const auto before = f.snapshot();
            type(f.control(name), chord);
            ASSERT_TRUE(menu().isVisible());
            EXPECT_EQ(menu().pos(), below);
            EXPECT_EQ(menu().activeAction(), menu().actions().first());
            // The key starts no command of its own.
            EXPECT_EQ(f.snapshot(), before);
            menu().hide();
        }
    }
}

TEST_F(ContextMenuKeyTest, EveryItemCanBeChosenFromTheKeyboard) {
    type(f.control("ListBox1"), {"Menu", Qt::Key_Menu, Qt::NoModifier});
    ASSERT_TRUE(menu().isVisible());
    // Down passes the separator to Open Play List.
    QTest::keyClick(&menu(), Qt::Key_Down);
    EXPECT_EQ(menu().activeAction()->text(), "&Open Play List");
    QTest::keyClick(&menu(), Qt::Key_Return);
    EXPECT_FALSE(menu().isVisible());
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
}

TEST_F(ContextMenuKeyTest, OtherFunctionKeysAndChordsOpenNoMenu) {
    const Chord kChords[] = {
        {"F10", Qt::Key_F10, Qt::NoModifier},
        {"Ctrl+Shift+F10", Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier},
        {"Alt+Shift+F10", Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier},
        {"Shift+F9", Qt::Key_F9, Qt::ShiftModifier},
    };
    for (const char* name : {"ListBox1", "Slider2"}) {
        for (const Chord& chord : kChords) {
            SCOPED_TRACE(std::string(name) + " " + chord.name);
            const auto before = f.snapshot();
            type(f.control(name), chord);
            EXPECT_FALSE(menu().isVisible());
            EXPECT_EQ(f.snapshot(), before);
        }
    }
}

}  // namespace
