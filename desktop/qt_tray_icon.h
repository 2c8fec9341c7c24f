#pragma once

#include <QString>
#include <QSystemTrayIcon>
#include <memory>
#include <string>

#include "desktop/tray_icon.h"

class Dispatcher;
class Player;
class QWidget;

// The tray icon over QSystemTrayIcon. Its presses and double clicks enter the player through the
// dispatcher, and only while the player has opened the gate. The QSystemTrayIcon is built on its
// first use: building it connects to the session bus and asks for the desktop's status notifier,
// which the window's start does not wait for.
class QtTrayIcon : public TrayIcon {
public:
    explicit QtTrayIcon(Dispatcher& dispatcher);

    void setPlayer(Player* player) { player_ = player; }
    void setWindow(QWidget* window) { window_ = window; }

    bool available() const override;
    void setIconVisible(bool visible) override;
    void setEnabled(bool enabled) override;
    void setHint(const std::string& hint) override;
    void HideMainForm() override;

    // The tooltip shown for hint: its first 63 characters, the most the notification area's
    // record ever carried, shown as they are.
    static QString tooltipOf(const std::string& hint);

    // The icon, built now unless it is built already.
    QSystemTrayIcon& icon();

private:
    void activated(QSystemTrayIcon::ActivationReason reason);

    Dispatcher& dispatcher_;
    Player* player_ = nullptr;
    QWidget* window_ = nullptr;
    std::unique_ptr<QSystemTrayIcon> icon_;
    // Whether the icon is the desktop's status notifier item, whose host activates it on a click
    // in place of any double click: that activation brings the window back.
    bool notifierItem_ = false;
    // The tooltip, kept for an icon not built yet.
    QString tooltip_;
    bool enabled_ = false;
};
