#pragma once

// The running player's first Play and the ones after it, measured inside a player process of its
// own: the real composition and window, with the automatic playlist its home holds. Each Play is
// the Return key on the first line, timed from the key press to the engine reporting a position
// past the start. The line is selected with the Home key, the first time pauseBeforeFirstMs before
// Return, as a user takes a moment between choosing a line and playing it. With a pointer, the
// real pointer enters the window from outside it, as a user's hand on the mouse, the time a hand
// takes from the mouse to the keys before Home; without, the user comes by the keyboard alone.
// Prints one line "play <milliseconds>" per Play; returns the process's exit code.
int measurePlaysInThisProcess(int argc, char* argv[], int plays, bool pointer,
                              int pauseBeforeFirstMs);
