// The command keys of the playlist view and the sliders. Keys start their commands whatever the
// command flags say; a command that fails clears the playback flags instead of reporting.
#include "ui/player.h"
#include "ui/window_ops.h"

namespace {

using Command = void (Player::*)();

struct KeyCommand {
    int key;
    Command command;
};

// The playlist view reacts on key down.
constexpr KeyCommand kListKeys[] = {
    {key_codes::kEnter, &Player::Label2Click},  {key_codes::kEscape, &Player::Exit1Click},
    {key_codes::kSpace, &Player::Label15Click}, {key_codes::kDelete, &Player::Label6Click},
    {key_codes::kA, &Player::Label3Click},      {key_codes::kS, &Player::Sort1Click},
    {key_codes::kV, &Player::Label16Click},     {key_codes::kW, &Player::Label4Click},
    {key_codes::kX, &Player::Label2Click},      {key_codes::kY, &Player::Label9Click},
    {key_codes::kZ, &Player::Button9Click},
};

// Both sliders react on key up, with the same table less Enter and Delete.
constexpr KeyCommand kSliderKeys[] = {
    {key_codes::kEscape, &Player::Exit1Click}, {key_codes::kSpace, &Player::Label15Click},
    {key_codes::kA, &Player::Label3Click},     {key_codes::kS, &Player::Sort1Click},
    {key_codes::kV, &Player::Label16Click},    {key_codes::kW, &Player::Label4Click},
    {key_codes::kX, &Player::Label2Click},     {key_codes::kY, &Player::Label9Click},
    {key_codes::kZ, &Player::Button9Click},
};

template <std::size_t N>
void runKeyCommand(Player& player, const KeyCommand (&table)[N], int key) {
    for (const KeyCommand& entry : table) {
        if (entry.key == key) {
            player.guarded([&] { (player.*entry.command)(); }, [&] { player.Button5Click(); });
            return;
        }
    }
}

}  // namespace

bool Player::keyStartsLine(int key) {
    // The playlist view's table holds every key the sliders' table holds.
    for (const KeyCommand& entry : kListKeys) {
        if (entry.key == key) {
            return entry.command == &Player::Label2Click ||
                   entry.command == &Player::Label15Click || entry.command == &Player::Label16Click;
        }
    }
    return false;
}

void Player::ListBox1KeyDown(int key) {
    runKeyCommand(*this, kListKeys, key);
}

void Player::Slider1KeyUp(int key) {
    runKeyCommand(*this, kSliderKeys, key);
}

void Player::Slider2KeyUp(int key) {
    runKeyCommand(*this, kSliderKeys, key);
}
