#include "tests/gnome_process/mutter_session.h"

#include <signal.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QVariantMap>

namespace {

constexpr char kWaylandDisplay[] = "wayland-mutter";
constexpr QSize kMonitor(1024, 768);
constexpr char kScreenCast[] = "org.gnome.Mutter.ScreenCast";
constexpr char kRemoteDesktop[] = "org.gnome.Mutter.RemoteDesktop";
// The Linux input code of the left button, which the remote desktop takes.
constexpr int kLeftButton = 0x110;

// The object path a call answers with, or an empty one where it failed.
QString pathFrom(const QDBusMessage& answer) {
    const QDBusReply<QDBusObjectPath> reply(answer);
    return reply.isValid() ? reply.value().path() : QString();
}

}  // namespace

MutterSession::MutterSession(const QString& runtimeFolder, const QString& busAddress)
    : runtimeFolder_(runtimeFolder),
      busAddress_(busAddress),
      bus_(QDBusConnection::connectToBus(
          busAddress, QStringLiteral("mutter-session-%1").arg(reinterpret_cast<quintptr>(this)))) {
    if (startCompositor()) {
        startScreenCast();
    }
}

MutterSession::~MutterSession() {
    if (!remoteDesktopSession_.isEmpty()) {
        bus_.call(QDBusMessage::createMethodCall(kRemoteDesktop, remoteDesktopSession_,
                                                 "org.gnome.Mutter.RemoteDesktop.Session", "Stop"));
    }
    QDBusConnection::disconnectFromBus(bus_.name());
    // mutter ends with the program it started, and ends its XWayland itself on the way out.
    if (keeper_ > 0) {
        ::kill(keeper_, SIGTERM);
    }
    if (mutter_.state() != QProcess::NotRunning && !mutter_.waitForFinished(5000)) {
        mutter_.terminate();
        if (!mutter_.waitForFinished(5000)) {
            mutter_.kill();
            mutter_.waitForFinished(5000);
        }
    }
}

bool MutterSession::startCompositor() {
    const QDir runtime(runtimeFolder_);
    QProcessEnvironment environment;
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    environment.insert("HOME", runtimeFolder_);
    environment.insert("XDG_RUNTIME_DIR", runtimeFolder_);
    environment.insert("DBUS_SESSION_BUS_ADDRESS", busAddress_);
    // The settings' defaults, whatever the user's desktop keeps.
    environment.insert("GSETTINGS_BACKEND", "memory");
    mutter_.setProcessEnvironment(environment);
    mutter_.setWorkingDirectory(runtimeFolder_);
    mutter_.setStandardOutputFile(QProcess::nullDevice());
    mutter_.setStandardErrorFile(runtime.filePath("mutter.log"));
    // mutter starts the program it is given once its XWayland takes clients, with the display
    // and its key in the environment, and ends when the program ends: the program stays until it
    // is ended or the test's process is gone, so mutter goes with the test however it ends.
    mutter_.start("mutter",
                  {"--headless", "--virtual-monitor",
                   QStringLiteral("%1x%2").arg(kMonitor.width()).arg(kMonitor.height()),
                   "--wayland", "--wayland-display", kWaylandDisplay, "--", "sh", "-c",
                   "printf '%s\\n%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" $$ > x-display.new"
                   " && mv x-display.new x-display && exec tail -f /dev/null --pid=" +
                       QString::number(QCoreApplication::applicationPid())});
    if (!mutter_.waitForStarted(5000)) {
        failure_ = "mutter did not start (the mutter package is needed): " + mutter_.errorString();
        return false;
    }
    QFile display(runtime.filePath("x-display"));
    const QDeadlineTimer deadline(10000);
    while (!display.exists() && !deadline.hasExpired() && mutter_.state() == QProcess::Running) {
        QThread::msleep(50);
    }
    if (!display.open(QIODevice::ReadOnly)) {
        QFile log(runtime.filePath("mutter.log"));
        log.open(QIODevice::ReadOnly);
        failure_ = "mutter's XWayland did not start: " + QString::fromLocal8Bit(log.readAll());
        return false;
    }
    const QStringList lines = QString::fromLocal8Bit(display.readAll()).split('\n');
    xDisplay_ = lines.value(0);
    xAuthority_ = lines.value(1);
    keeper_ = lines.value(2).toInt();
    return true;
}

bool MutterSession::startScreenCast() {
    if (!bus_.isConnected()) {
        failure_ = "the session bus does not answer";
        return false;
    }
    // mutter takes its names on the bus while it starts.
    const QDeadlineTimer named(5000);
    while (!(bus_.interface()->isServiceRegistered(kRemoteDesktop) &&
             bus_.interface()->isServiceRegistered(kScreenCast)) &&
           !named.hasExpired()) {
        QThread::msleep(50);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        kRemoteDesktop, "/org/gnome/Mutter/RemoteDesktop", kRemoteDesktop, "CreateSession");
    remoteDesktopSession_ = pathFrom(bus_.call(call, QDBus::Block, 5000));
    call = QDBusMessage::createMethodCall(kRemoteDesktop, remoteDesktopSession_,
                                          "org.freedesktop.DBus.Properties", "Get");
    call << QString("org.gnome.Mutter.RemoteDesktop.Session") << QString("SessionId");
    const QDBusReply<QDBusVariant> sessionId = bus_.call(call, QDBus::Block, 5000);
    if (remoteDesktopSession_.isEmpty() || !sessionId.isValid()) {
        failure_ = "mutter offers no remote desktop session";
        return false;
    }
    // A screen cast bound to the remote desktop session: its stream is what the pointer's
    // absolute positions are given on.
    call = QDBusMessage::createMethodCall(kScreenCast, "/org/gnome/Mutter/ScreenCast", kScreenCast,
                                          "CreateSession");
    call << QVariantMap{{"remote-desktop-session-id", sessionId.value().variant()}};
    const QString castSession = pathFrom(bus_.call(call, QDBus::Block, 5000));
    call = QDBusMessage::createMethodCall(kScreenCast, castSession,
                                          "org.gnome.Mutter.ScreenCast.Session", "RecordMonitor");
    // No connector names the primary monitor, the only one.
    call << QString() << QVariantMap{};
    stream_ = pathFrom(bus_.call(call, QDBus::Block, 5000));
    if (stream_.isEmpty() ||
        !bus_.connect(kScreenCast, stream_, "org.gnome.Mutter.ScreenCast.Stream",
                      "PipeWireStreamAdded", this, SLOT(streamAdded(uint)))) {
        failure_ = "mutter does not cast its monitor";
        return false;
    }
    call = QDBusMessage::createMethodCall(kRemoteDesktop, remoteDesktopSession_,
                                          "org.gnome.Mutter.RemoteDesktop.Session", "Start");
    const QDBusMessage started = bus_.call(call, QDBus::Block, 5000);
    const QDeadlineTimer deadline(5000);
    while (started.type() == QDBusMessage::ReplyMessage && !node_ && !deadline.hasExpired()) {
        QThread::msleep(20);
        QCoreApplication::processEvents();
    }
    if (!node_) {
        failure_ = "the screen cast gave no PipeWire stream: " + started.errorMessage();
        return false;
    }
    // A press straight after the remote pointer's first move reaches no X client: the pointer
    // is put on the monitor first, away from where windows open, as a user's already is.
    movePointerTo(QPoint(kMonitor.width() - 1, kMonitor.height() - 1));
    desktop_ = screenshot();
    if (desktop_.isNull()) {
        failure_ =
            "no frame came from the screen cast (gst-launch-1.0 with the pipewiresrc,"
            " videoconvert and pngenc elements is needed: packages gstreamer1.0-tools,"
            " gstreamer1.0-pipewire, gstreamer1.0-plugins-base and -good)";
        return false;
    }
    return true;
}

void MutterSession::streamAdded(uint node) {
    node_ = node;
}

PlayerStart MutterSession::playerStart(bool throughXWayland) const {
    const QString xDisplay = throughXWayland ? xDisplay_ : QString();
    const QString xAuthority = xAuthority_;
    const QString wayland = QDir(runtimeFolder_).filePath(kWaylandDisplay);
    return {.prepare = [xDisplay, xAuthority, wayland](QProcess& process) {
        QProcessEnvironment environment = process.processEnvironment();
        environment.remove("DISPLAY");
        environment.remove("XAUTHORITY");
        if (!xDisplay.isEmpty()) {
            environment.insert("DISPLAY", xDisplay);
            environment.insert("XAUTHORITY", xAuthority);
        }
        environment.insert("WAYLAND_DISPLAY", wayland);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::SeparateChannels);
    }};
}

QImage MutterSession::screenshot() const {
    if (!node_) {
        return {};
    }
    const QString file = QDir(runtimeFolder_).filePath("frame.png");
    QFile::remove(file);
    QProcess gstreamer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtimeFolder_);
    environment.remove("PIPEWIRE_REMOTE");
    environment.remove("PIPEWIRE_RUNTIME_DIR");
    gstreamer.setProcessEnvironment(environment);
    gstreamer.setStandardOutputFile(QProcess::nullDevice());
    gstreamer.setStandardErrorFile(QProcess::nullDevice());
    gstreamer.start("gst-launch-1.0",
                    {"-q", "pipewiresrc", "path=" + QString::number(*node_), "num-buffers=1", "!",
                     "videoconvert", "!", "pngenc", "!", "filesink", "location=" + file});
    gstreamer.waitForFinished(5000);
    return QImage(file);
}

void MutterSession::movePointerTo(const QPoint& point) const {
    QDBusMessage call = QDBusMessage::createMethodCall(kRemoteDesktop, remoteDesktopSession_,
                                                       "org.gnome.Mutter.RemoteDesktop.Session",
                                                       "NotifyPointerMotionAbsolute");
    call << stream_ << static_cast<double>(point.x()) << static_cast<double>(point.y());
    bus_.call(call, QDBus::Block, 5000);
}

void MutterSession::pressButton() const {
    setButton(true);
}

void MutterSession::releaseButton() const {
    setButton(false);
}

void MutterSession::setButton(bool pressed) const {
    QDBusMessage call = QDBusMessage::createMethodCall(kRemoteDesktop, remoteDesktopSession_,
                                                       "org.gnome.Mutter.RemoteDesktop.Session",
                                                       "NotifyPointerButton");
    call << kLeftButton << pressed;
    bus_.call(call, QDBus::Block, 5000);
}
