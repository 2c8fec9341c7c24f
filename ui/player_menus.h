#pragma once

#include <QObject>

class Dispatcher;
class Player;
class QMenu;
class QWidget;

// The two pop-up menus of the player: the main menu (PopupMenu1) and the tray menu (PopupMenu2).
// Their items are never disabled; choosing one runs its handler, whose guard decides. Each is
// built when first asked for: most sessions never open one, and a menu kept from the start holds
// its actions, its style and its code in memory for nothing.
class PlayerMenus : public QObject {
    Q_OBJECT

public:
    PlayerMenus(Player& player, Dispatcher& dispatcher, QWidget* owner);

    QMenu& mainMenu();
    QMenu& trayMenu();

private:
    using Handler = void (Player::*)();
    struct Item {
        const char* caption;  // nullptr: a separator
        Handler handler;
    };

    template <std::size_t N>
    QMenu* build(const Item (&items)[N], QWidget* owner);

    Player& player_;
    Dispatcher& dispatcher_;
    QWidget* owner_;
    QMenu* mainMenu_ = nullptr;
    QMenu* trayMenu_ = nullptr;
};
