#include "ui/player.h"

void Player::Label3Click() {}

void Player::DropFileTarget1Drop(const std::vector<std::string>&) {}
