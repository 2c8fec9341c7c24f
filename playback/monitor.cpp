#include "ui/player.h"

void Player::Timer1Timer() {}

void Player::Timer2Timer() {}

void Player::Timer3Timer() {}

void Player::Timer4Timer() {}

void Player::Timer6Timer() {}

void Player::Timer7Timer() {}

void Player::Button10Click() {}
