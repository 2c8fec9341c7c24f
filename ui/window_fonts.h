#pragma once

#include <QFont>

// The fonts of the main window's controls: each in the family named below where it is installed,
// else in its free look-alike.
namespace window_fonts {
QFont playlist();     // "Comic Sans MS", 9 pixels
QFont title();        // "Tahoma", 9 pixels
QFont clock();        // "Tahoma", bold, 11 pixels
QFont window();       // "MS Sans Serif", 11 pixels: the window's own, for the Menu button
QFont toTray();       // ">": "Arial", bold, 13 pixels
QFont minimize();     // ">>": "Arial", bold, 12 pixels
QFont closeButton();  // "x": "MS Sans Serif", bold, 13 pixels
}  // namespace window_fonts
