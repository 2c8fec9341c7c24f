#include "ui/player.h"

void Player::Abuot1Click() {}
