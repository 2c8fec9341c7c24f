#pragma once

#include <QImage>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

#include "tests/support/player_process_test.h"

// A real Wayland compositor of a test's own: sway with XWayland, a solid background and nothing
// else, on an X server of its own (one 1024x768 output filling the X screen). Its headless
// output has no input device, so no client would get a pointer; on the X server sway's pointer
// is the server's, which the test drives like a user's mouse. sway refuses to run as root, so a
// root test runs it, and the programs it shows, as the unprivileged user nobody.
class SwaySession {
public:
    static constexpr QRgb kBackground = 0xFF3366CC;

    SwaySession();
    ~SwaySession();
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    // Whether the compositor runs and its XWayland display is known.
    bool running() const { return !xDisplay_.isEmpty(); }
    // The socket a native client connects to, as WAYLAND_DISPLAY gives it.
    QString waylandDisplay() const;
    // The display XWayland serves, as DISPLAY gives it.
    const QString& xDisplay() const { return xDisplay_; }
    // What starts a program as the compositor's user: setpriv for a root test, nothing otherwise.
    static QStringList launcher();
    // Makes a folder and everything in it the compositor's user's.
    static void giveToUser(const QString& folder);
    // How a player starts on the compositor as its user: on XWayland's display, or natively with
    // no X display at all.
    PlayerStart playerStart(bool throughXWayland) const;

    // The window of the process in the compositor's tree, once it is mapped (within the time);
    // the one of that title where a title is given.
    std::optional<QJsonObject> waitForWindowOf(qint64 pid, const QString& title = {},
                                               int timeoutMs = 10000) const;
    // Whether the process has no window left in the compositor's tree (within the time).
    bool waitUntilNoWindowOf(qint64 pid, int timeoutMs) const;
    // The window's rectangle in the compositor's tree, once it is there (within 10 s).
    std::optional<QRect> windowRectOf(qint64 pid) const;
    // What the output shows now, taken with grim.
    QImage screenshot() const;

    // The pointer, as a user moves it: to a point of the output; the left button down or up.
    void movePointerTo(const QPoint& point) const;
    void pressButton() const;
    void releaseButton() const;
    // A key typed on the keyboard, by xdotool's name.
    void typeKey(const QString& key) const;

private:
    std::optional<QJsonObject> windowOf(qint64 pid, const QString& title) const;
    void input(const QStringList& xdotoolArguments) const;

    QTemporaryDir folder_;
    QProcess xServer_;
    QString xServerDisplay_;
    QProcess sway_;
    QString xDisplay_;
};
