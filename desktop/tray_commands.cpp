#include "ui/player.h"

void Player::Label8Click() {}

void Player::Label19Click() {}

void Player::SpeedButton6Click() {}

void Player::CoolTrayIcon1DblClick() {}

void Player::CoolTrayIcon1MouseDown(MouseButton) {}

void Player::Show1Click() {}

void Player::RefreshTrayHint() {}
