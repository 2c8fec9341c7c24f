#pragma once

// The running player's first Play and the ones after it, measured inside a player process of its
// own: the real composition and window, with the automatic playlist its home holds. Each Play is
// the Return key on the first line, timed from the key press to the engine reporting a position
// past the start. The line is selected with the Home key, the first time pauseBeforeFirstMs before
// Return, as a user takes a moment between choosing a line and playing it. Prints one line
// "play <milliseconds>" per Play; returns the process's exit code.
int measurePlaysInThisProcess(int argc, char* argv[], int plays, int pauseBeforeFirstMs);
