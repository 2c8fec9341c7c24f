#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own while the application connects
// to the display: the first text the window draws needs it, and reading it is a good part of the
// start. Lives from the start of main until just before the first font is used, and waits for
// the thread when it ends; the font library keeps what it read for the toolkit.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread reader_;
};
