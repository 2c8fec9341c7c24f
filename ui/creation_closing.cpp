#include "ui/player.h"

void Player::FormCreate() {}

void Player::FormActivate() {}

void Player::FormClose() {}

void Player::FormDestroy() {}
