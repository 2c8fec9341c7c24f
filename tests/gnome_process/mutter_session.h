#pragma once

#include <sys/types.h>

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <optional>

#include "tests/support/player_process_test.h"

// GNOME's compositor of a test's own: mutter headless, with one virtual monitor, XWayland and
// its D-Bus services on the test's session bus. Headless, mutter has no screen to take a picture
// of and no input device: the test sees the monitor through a screen cast (a PipeWire stream,
// taken a frame at a time with GStreamer, from the PipeWire server in the runtime folder) and
// drives its pointer through a remote desktop session bound to that cast, as a remote user would.
// mutter and the programs it shows run as the test's own user.
class MutterSession : public QObject {
    Q_OBJECT

public:
    // runtimeFolder holds the compositor's sockets and must have a PipeWire server listening;
    // busAddress is the session bus mutter offers its services on.
    MutterSession(const QString& runtimeFolder, const QString& busAddress);
    ~MutterSession() override;
    MutterSession(const MutterSession&) = delete;
    MutterSession& operator=(const MutterSession&) = delete;

    // What went wrong in starting, or empty once the compositor runs, XWayland's display is known
    // and the screen cast streams.
    const QString& failure() const { return failure_; }
    // How a player starts on the compositor: on XWayland's display, or natively with no X display
    // at all.
    PlayerStart playerStart(bool throughXWayland) const;

    // What the monitor shows now, or a null picture when no frame came.
    QImage screenshot() const;
    // What the monitor showed before any window: mutter's own background, a shaded blue.
    const QImage& desktop() const { return desktop_; }

    // The pointer, as a user moves it: to a point of the monitor; the left button down or up.
    void movePointerTo(const QPoint& point) const;
    void pressButton() const;
    void releaseButton() const;

private slots:
    // The screen cast's stream is ready: node is the PipeWire node a consumer connects to.
    void streamAdded(uint node);

private:
    bool startCompositor();
    bool startScreenCast();
    void setButton(bool pressed) const;

    QString runtimeFolder_;
    QString busAddress_;
    QProcess mutter_;
    QString xDisplay_;
    QString xAuthority_;
    // The program mutter started and lives as long as, once it is known.
    pid_t keeper_ = 0;
    QDBusConnection bus_;
    QString remoteDesktopSession_;
    QString stream_;
    std::optional<uint> node_;
    QImage desktop_;
    QString failure_;
};
