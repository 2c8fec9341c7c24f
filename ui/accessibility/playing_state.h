#pragma once

#include <QString>
#include <string>

class MainWindow;
class Player;

// What a screen reader is told of the player's state, from the media device's mode and the title
// strip: "Playing 2. b.wav", "Paused 2. b.wav", or "Stopped".
QString playingStateText(int mode, const std::string& title);

// Gives the transport buttons and the sliders the player's state as their description while an
// assistive technology is active. Qt 6.4 has no announcements; a screen reader reads out a change
// of the focused control's description, so a key or a button press is followed by what it did.
void describePlayingState(MainWindow& window, Player& player);
