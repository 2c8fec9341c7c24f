#include "ui/player.h"

void Player::Button7Click() {}

void Player::OpenPlayList1Click() {}

void Player::Save1Click() {}
