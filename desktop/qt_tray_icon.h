#pragma once

#include <QString>
#include <QSystemTrayIcon>
#include <string>

#include "desktop/tray_icon.h"

class Dispatcher;
class Player;
class QWidget;

// The tray icon over QSystemTrayIcon. Its presses and double clicks enter the player through the
// dispatcher, and only while the player has opened the gate.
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

    const QSystemTrayIcon& icon() const { return icon_; }

private:
    void activated(QSystemTrayIcon::ActivationReason reason);

    Dispatcher& dispatcher_;
    Player* player_ = nullptr;
    QWidget* window_ = nullptr;
    QSystemTrayIcon icon_;
    bool enabled_ = false;
};
