// The two pop-up menus: captions, mnemonics, separators and order; items never disabled; each
// item runs its handler, the guarded ones only while their flag is set.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "playback/media_device.h"
#include "tests/window/window_fixture.h"
#include "ui/player_menus.h"

namespace {

QStringList captionsOf(const QMenu& menu) {
    QStringList captions;
    for (const QAction* action : menu.actions()) {
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return captions;
}

QAction& item(const QMenu& menu, const QString& caption) {
    for (QAction* action : menu.actions()) {
        if (action->text() == caption) {
            return *action;
        }
    }
    throw std::runtime_error("no item " + caption.toStdString());
}

TEST(PlayerMenus, MainMenuItemsInOrder) {
    WindowFixture f;
    EXPECT_EQ(captionsOf(f.window->menus().mainMenu()),
              QStringList({"&Add", "-", "&Open Play List", "&Save Play List", "&Volume Control",
                           "-", "&Del", "&Clear", "&Sort", "-", "&Play", "Pa&use", "S&top", "-",
                           "A&bout", "&Exit"}));
}

TEST(PlayerMenus, TrayMenuItemsInOrder) {
    WindowFixture f;
    EXPECT_EQ(captionsOf(f.window->menus().trayMenu()),
              QStringList({"Exit", "-", "Next", "Previous", "-", "Pause", "Stop", "-", "Show"}));
}

TEST(PlayerMenus, ItemsStayEnabledWithEveryFlagOff) {
    WindowFixture f;
    f.player.Flags = {};
    f.window->refresh();
    for (const QMenu* menu : {&f.window->menus().mainMenu(), &f.window->menus().trayMenu()}) {
        for (const QAction* action : menu->actions()) {
            EXPECT_TRUE(action->isEnabled() && action->isVisible()) << action->text().toStdString();
        }
    }
}

struct GuardedItem {
    bool tray;
    const char* caption;
    bool CommandFlags::*flag;
};

const GuardedItem kGuardedItems[] = {
    {false, "&Del", &CommandFlags::Del},   {false, "&Clear", &CommandFlags::Clear},
    {true, "Next", &CommandFlags::Next},   {true, "Previous", &CommandFlags::Prev},
    {true, "Pause", &CommandFlags::Pause}, {true, "Stop", &CommandFlags::Stop},
    {false, "&Play", &CommandFlags::Play}, {false, "Pa&use", &CommandFlags::Pause},
    {false, "S&top", &CommandFlags::Stop},
};

TEST(PlayerMenus, GuardedItemsActOnlyWhileTheirFlagIsSet) {
    for (const GuardedItem& row : kGuardedItems) {
        for (const bool on : {false, true}) {
            SCOPED_TRACE(std::string(row.caption) + (on ? " on" : " off"));
            WindowFixture f;
            f.show();
            f.startPlaying();
            f.player.Flags = {};
            f.player.Flags.*row.flag = on;
            const QMenu& menu =
                row.tray ? f.window->menus().trayMenu() : f.window->menus().mainMenu();
            const auto before = f.snapshot();
            item(menu, QString::fromLatin1(row.caption)).trigger();
            if (on) {
                EXPECT_NE(f.snapshot(), before);
            } else {
                EXPECT_EQ(f.snapshot(), before);
            }
        }
    }
}

TEST(PlayerMenus, ExitFromEitherMenuClosesThePlayer) {
    for (const bool tray : {false, true}) {
        WindowFixture f;
        f.show();
        const QMenu& menu = tray ? f.window->menus().trayMenu() : f.window->menus().mainMenu();
        item(menu, tray ? "Exit" : "&Exit").trigger();
        EXPECT_FALSE(f.window->isVisible());
    }
}

TEST(PlayerMenus, AddAndSortRunWithoutFlags) {
    WindowFixture f;
    f.show();
    f.startPlaying();
    f.player.Flags = {};
    item(f.window->menus().mainMenu(), "&Sort").trigger();
    EXPECT_EQ(f.paths(), (std::vector<std::string>{"a.wav", "b.wav", "c.wav"}));
    item(f.window->menus().mainMenu(), "&Add").trigger();
    EXPECT_EQ(f.dialogs.shown.size(), 1u);
}

TEST(PlayerMenus, ShowBringsTheHiddenWindowBack) {
    WindowFixture f;
    f.show();
    f.window->hide();
    item(f.window->menus().trayMenu(), "Show").trigger();
    EXPECT_TRUE(f.window->isVisible());
}

}  // namespace
