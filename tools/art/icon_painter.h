#pragma once

#include <QImage>

// The player's icon, for the tray and the desktop: a violet disc in a metal rim carrying a wave
// that rises like a lark's wing.
QImage paintIcon(int size);
// The notification area's icon: the icon at 32 x 32 times scale in 16 colours, transparency apart.
QImage paintTrayIcon(int scale);
