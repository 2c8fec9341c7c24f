#include "ui/player.h"

void Player::Label2Click() {}

void Player::Label4Click() {}

void Player::Label5Click() {}

void Player::Button9Click() {}

void Player::Label15Click() {}

void Player::Label16Click() {}

void Player::Button1Click() {}

void Player::Button4Click() {}

void Player::Button6Click() {}

void Player::Label1Click() {}

void Player::Button5Click() {}

void Player::Button2Click() {}

void Player::Slider2MouseDown() {}

void Player::Slider2MouseUp() {}
