#include "ui/player.h"
#include "ui/window_ops.h"

void Player::Abuot1Click() {
    guarded([this] { services_.window.showAboutBox(); });
}
