#include "ui/player.h"

void Player::SetVolumeSliderValue(int) {}

void Player::Slider1ValueChange() {}

void Player::VolumeControl2Click() {}
