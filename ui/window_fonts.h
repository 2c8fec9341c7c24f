#pragma once

#include <QFont>

// The fonts of the main window's controls, each with its free look-alike as fallback.
namespace window_fonts {
QFont playlist();  // "Comic Sans MS", 9 pixels
QFont title();     // "Tahoma", 9 pixels
QFont clock();     // "Tahoma", bold, 11 pixels
}  // namespace window_fonts
