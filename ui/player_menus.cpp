#include "ui/player_menus.h"

#include <QMenu>

#include "ui/dispatcher.h"
#include "ui/player.h"

template <std::size_t N>
QMenu* PlayerMenus::build(const Item (&items)[N], QWidget* owner) {
    auto* menu = new QMenu(owner);
    for (const Item& item : items) {
        if (item.caption == nullptr) {
            menu->addSeparator();
            continue;
        }
        const Handler handler = item.handler;
        menu->addAction(QString::fromLatin1(item.caption), this, [this, handler] {
            dispatcher_.dispatch([&player = player_, handler] { (player.*handler)(); });
        });
    }
    return menu;
}

PlayerMenus::PlayerMenus(Player& player, Dispatcher& dispatcher, QWidget* owner)
    : QObject(owner), player_(player), dispatcher_(dispatcher), owner_(owner) {}

QMenu& PlayerMenus::mainMenu() {
    static constexpr Item kMainItems[] = {
        {"&Add", &Player::Add1Click},
        {nullptr, nullptr},
        {"&Open Play List", &Player::OpenPlayList1Click},
        {"&Save Play List", &Player::Save1Click},
        {"&Volume Control", &Player::VolumeControl2Click},
        {nullptr, nullptr},
        {"&Del", &Player::Del1Click},
        {"&Clear", &Player::Clear1Click},
        {"&Sort", &Player::Sort1Click},
        {nullptr, nullptr},
        // As the transport buttons, which a keyboard alone reaches only with a screen reader.
        {"&Play", &Player::SpeedButton1Click},
        {"Pa&use", &Player::SpeedButton2Click},
        {"S&top", &Player::SpeedButton3Click},
        {nullptr, nullptr},
        {"A&bout", &Player::Abuot1Click},
        {"&Exit", &Player::Exit1Click},
    };
    if (mainMenu_ == nullptr) {
        mainMenu_ = build(kMainItems, owner_);
    }
    return *mainMenu_;
}

QMenu& PlayerMenus::trayMenu() {
    static constexpr Item kTrayItems[] = {
        {"Exit", &Player::Exit2Click},         {nullptr, nullptr}, {"Next", &Player::Next1Click},
        {"Previous", &Player::Previous1Click}, {nullptr, nullptr}, {"Pause", &Player::Pause1Click},
        {"Stop", &Player::Stop1Click},         {nullptr, nullptr}, {"Show", &Player::Show1Click},
    };
    if (trayMenu_ == nullptr) {
        trayMenu_ = build(kTrayItems, owner_);
    }
    return *trayMenu_;
}
