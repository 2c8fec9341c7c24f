#include "tests/support/private_bus.h"

PrivateBus::PrivateBus(const QString& socketPath) {
    // The daemon's complaints (such as a file limit it may not raise as root) are no concern of
    // the test's.
    daemon_.setStandardErrorFile(QProcess::nullDevice());
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"),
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
