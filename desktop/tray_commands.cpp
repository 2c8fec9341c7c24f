#include "desktop/tray_icon.h"
#include "ui/player.h"
#include "ui/window_ops.h"

void Player::Label8Click() {
    services_.trayIcon.setIconVisible(false);
    services_.window.minimize();
}

void Player::Label19Click() {
    services_.trayIcon.setEnabled(true);
    // Hidden with no notification area, the window would have no way back: it is minimised.
    if (!services_.trayIcon.available()) {
        services_.window.minimize();
        return;
    }
    services_.trayIcon.setIconVisible(true);
    services_.trayIcon.HideMainForm();
}

void Player::SpeedButton6Click() {
    services_.trayIcon.setIconVisible(false);
    services_.window.close();
}

void Player::CoolTrayIcon1DblClick() {
    services_.window.showAndRaise();
}

void Player::CoolTrayIcon1MouseDown(MouseButton button) {
    if (button == MouseButton::Right) {
        services_.window.popupTrayMenu();
    }
}

void Player::Show1Click() {
    CoolTrayIcon1DblClick();
}

void Player::RefreshTrayHint() {
    services_.trayIcon.setHint(TitleText.empty() ? "Wavelark 2.0" : TitleText + " - Wavelark");
}
