#pragma once

#include <sys/types.h>

#include <string>

// A private X server (Xvfb) with the real player on it, driven by xdotool's real pointer events.
// Each session has its own display, runtime and state folders; the destructor ends both
// processes and removes the folders.
class XSession {
public:
    XSession();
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

private:
    std::string folder_;
    std::string display_;
    pid_t server_ = -1;
    pid_t player_ = -1;
    std::string window_;
};
