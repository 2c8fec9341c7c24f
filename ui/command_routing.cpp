// The buttons and menu items: guarded ones start their command only while its flag is set.
#include "ui/player.h"
#include "ui/window_ops.h"

void Player::SpeedButton5Click() {
    if (Flags.Prev) {
        Label16Click();
    }
}

void Player::SpeedButton1Click() {
    if (Flags.Play) {
        Label2Click();
    }
}

void Player::SpeedButton4Click() {
    if (Flags.Next) {
        Label15Click();
    }
}

void Player::SpeedButton2Click() {
    if (Flags.Pause) {
        Label4Click();
    }
}

void Player::SpeedButton3Click() {
    if (Flags.Stop) {
        Label5Click();
    }
}

void Player::SpeedButton8Click() {
    Label19Click();
}

void Player::SpeedButton7Click() {
    Label8Click();
}

void Player::DsFancyButton1Click() {
    Label14Click();
}

void Player::Label14Click() {
    services_.window.popupMainMenu();
}

void Player::ContextMenuKeyDown() {
    services_.window.popupMainMenuBelowMenuButton();
}

void Player::ListBox1DblClick() {
    Label2Click();
}

void Player::Add1Click() {
    Label3Click();
}

void Player::Del1Click() {
    if (Flags.Del) {
        Label6Click();
    }
}

void Player::Clear1Click() {
    if (Flags.Clear) {
        Label9Click();
    }
}

void Player::Exit1Click() {
    services_.window.close();
}

void Player::Exit2Click() {
    services_.window.close();
}

void Player::Next1Click() {
    if (Flags.Next) {
        Label15Click();
    }
}

void Player::Previous1Click() {
    if (Flags.Prev) {
        Label16Click();
    }
}

void Player::Pause1Click() {
    if (Flags.Pause) {
        Label4Click();
    }
}

void Player::Stop1Click() {
    if (Flags.Stop) {
        Button9Click();
    }
}
