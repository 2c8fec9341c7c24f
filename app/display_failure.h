#pragma once

// While one lives, a fatal failure of Qt's start (no display to connect to, no usable window
// system) ends the player with one line on standard error and exit code 1, where Qt would abort
// with a page of advice. The kernel releases the instance lock as the process ends, so the next
// start finds no player. One instance at a time, around the application's construction.
class DisplayFailure {
public:
    DisplayFailure();
    ~DisplayFailure();
    DisplayFailure(const DisplayFailure&) = delete;
    DisplayFailure& operator=(const DisplayFailure&) = delete;
};
