#pragma once

// Asks an X window to close, as a window manager's close button does. Kept apart from the Qt
// code: Xlib's macros clash with Qt's headers.
void askToClose(unsigned long window);
