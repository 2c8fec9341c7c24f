#include "tests/support/private_bus.h"

#include <QFile>

namespace {

// The session bus's own configuration, with connections allowed from every user.
constexpr char kOpenToEveryone[] =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig>\n"
    "  <include>/usr/share/dbus-1/session.conf</include>\n"
    "  <policy context=\"default\"><allow user=\"*\"/></policy>\n"
    "</busconfig>\n";

// The daemon's argument that names its configuration; empty where it cannot be written.
QString configurationFor(const QString& socketPath, PrivateBus::Users users) {
    if (users == PrivateBus::Users::Owner) {
        return QStringLiteral("--session");
    }
    QFile config(socketPath + QStringLiteral(".conf"));
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(kOpenToEveryone) != static_cast<qint64>(sizeof(kOpenToEveryone) - 1)) {
        return {};
    }
    return QStringLiteral("--config-file=") + config.fileName();
}

}  // namespace

PrivateBus::PrivateBus(const QString& socketPath, Users users) {
    const QString configuration = configurationFor(socketPath, users);
    if (configuration.isEmpty()) {
        return;
    }
    // The daemon's complaints (such as a file limit it may not raise as root) are no concern of
    // the test's.
    daemon_.setStandardErrorFile(QProcess::nullDevice());
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {configuration, QStringLiteral("--nofork"),
                   QStringLiteral("--address=") + addressOf(socketPath),
                   QStringLiteral("--print-address=1")});
    // The daemon prints its address once it listens.
    if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000)) {
        address_ = addressOf(socketPath);
    }
}

PrivateBus::~PrivateBus() {
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) {
            daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }
}

QString PrivateBus::addressOf(const QString& socketPath) {
    return QStringLiteral("unix:path=") + socketPath;
}
