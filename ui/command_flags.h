#pragma once

// Whether each command may be started from a button or a menu item. Keys and the double click in
// the playlist view do not look at them.
struct CommandFlags {
    bool Play = false;
    bool Pause = false;
    bool Stop = false;
    bool Del = false;
    bool Clear = false;
    bool Next = false;
    bool Prev = false;
};
