#pragma once

class QKeyEvent;

// The command-key code of a Qt key event, matched by key alone whatever Shift, Ctrl or Alt; 0
// for keys that start no command.
int commandKeyOf(const QKeyEvent& event);

// Whether a key press asks for a context menu from the keyboard: the Menu key, or Shift+F10.
bool isContextMenuKey(const QKeyEvent& event);
