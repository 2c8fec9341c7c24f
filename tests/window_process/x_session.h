#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "tests/support/own_display.h"

// A private X server (Xvfb) with the real player on it, driven by xdotool's real pointer events.
// Each session has its own display, runtime and state folders; the destructor ends both
// processes and removes the folders.
class XSession {
public:
    // Starts the player with playlist as its automatic playlist file, when not empty.
    explicit XSession(const std::string& playlist = {});
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Runs an xdotool command line on the session's display and returns what it printed.
    std::string xdotool(const std::string& arguments) const;
    // The player's main window, once it is mapped; empty when it did not appear.
    const std::string& window() const { return window_; }
    struct Point {
        int x = 0;
        int y = 0;
        bool operator==(const Point&) const = default;
    };
    Point windowPosition() const;
    // Presses the left button at a screen point, moves by (dx, dy) in two steps, and releases.
    void drag(Point from, int dx, int dy) const;
    // Where a window of the player other than the main window stands, once one is mapped.
    std::optional<Point> popupPosition() const;
    // Waits up to seconds for the player to end; whether it did.
    bool playerEnded(int seconds);
    // The text of one of the player's state files, "" when it is missing.
    std::string stateFile(const std::string& name) const;

private:
    std::string folder_;
    OwnDisplay display_;
    pid_t player_ = -1;
    std::string window_;
};
