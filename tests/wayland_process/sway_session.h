#pragma once

#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

// A real Wayland compositor of a test's own: sway on its headless output (1280x720), with
// XWayland, a solid background and nothing else. sway refuses to run as root, so a root test
// runs it, and the programs it shows, as the unprivileged user nobody.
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

    // The window of the process in the compositor's tree, once it is mapped (within 10 s).
    std::optional<QJsonObject> waitForWindowOf(qint64 pid) const;
    // What the output shows now, taken with grim.
    QImage screenshot() const;

private:
    QTemporaryDir folder_;
    QProcess sway_;
    QString xDisplay_;
};
