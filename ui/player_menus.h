#pragma once

#include <QObject>

class Dispatcher;
class Player;
class QMenu;
class QWidget;

// The two pop-up menus of the player: the main menu (PopupMenu1) and the tray menu (PopupMenu2).
// Their items are never disabled; choosing one runs its handler, whose guard decides.
class PlayerMenus : public QObject {
    Q_OBJECT

public:
    PlayerMenus(Player& player, Dispatcher& dispatcher, QWidget* owner);

    QMenu& mainMenu() const { return *mainMenu_; }
    QMenu& trayMenu() const { return *trayMenu_; }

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
    QMenu* mainMenu_;
    QMenu* trayMenu_;
};
