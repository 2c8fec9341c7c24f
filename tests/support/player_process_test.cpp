#include "tests/support/player_process_test.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <utility>

#include "tests/support/private_bus.h"

PlayerProcessTest::PlayerProcessTest(QStringList extraFolders)
    : extraFolders_(std::move(extraFolders)) {}

void PlayerProcessTest::SetUp() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        GTEST_SKIP() << "needs an X display (the test command runs under xvfb-run)";
    }
    ASSERT_TRUE(home_.isValid());
    for (const QString& folder :
         QStringList{"runtime", "state", "config", "cache"} + extraFolders_) {
        ASSERT_TRUE(QDir(home_.path()).mkpath(folder));
    }
    ::chmod(QFile::encodeName(path("runtime")).constData(), 0700);
}

void PlayerProcessTest::TearDown() {
    for (const auto& player : players_) {
        if (player->state() != QProcess::NotRunning) {
            player->kill();
            player->waitForFinished(5000);
        }
    }
}

QString PlayerProcessTest::path(const QString& name) const {
    return QDir(home_.path()).filePath(name);
}

QString PlayerProcessTest::builtPlayer() {
    return QStringLiteral(WAVELARK_BINARY);
}

QProcess& PlayerProcessTest::startPlayer(const PlayerStart& start) {
    auto player = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home_.path());
    environment.insert("XDG_RUNTIME_DIR", path("runtime"));
    environment.insert("XDG_STATE_HOME", path("state"));
    environment.insert("XDG_CONFIG_HOME", path("config"));
    environment.insert("XDG_CACHE_HOME", path("cache"));
    const QString busAddress = start.busAddress.value_or(PrivateBus::addressOf(sessionBusSocket()));
    if (busAddress.isEmpty()) {
        environment.remove("DBUS_SESSION_BUS_ADDRESS");
    } else {
        environment.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
    }
    environment.remove("QT_QPA_PLATFORM");
    player->setProcessEnvironment(environment);
    player->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (start.prepare) {
        start.prepare(*player);
    }
    const QString binary = start.binary.isEmpty() ? builtPlayer() : start.binary;
    if (start.launcher.isEmpty()) {
        player->start(binary, start.arguments);
    } else {
        player->start(start.launcher.first(),
                      start.launcher.mid(1) + QStringList{binary} + start.arguments);
    }
    player->waitForStarted(5000);
    players_.push_back(std::move(player));
    return *players_.back();
}

QStringList PlayerProcessTest::visibleWindowsOf(const QProcess& player, const QString& name) {
    QProcess search;
    // Without --all, xdotool takes a window that meets any one condition: any named window of
    // another process on the display would count. The engine's video window names itself in
    // UTF-8, which xdotool cannot match under the C locale, so "." asks for no name at all.
    QStringList arguments{"search", "--all", "--onlyvisible", "--pid",
                          QString::number(player.processId())};
    if (name != QStringLiteral(".")) {
        arguments << "--name" << name;
    }
    search.start("xdotool", arguments);
    search.waitForFinished(5000);
    return QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

testing::AssertionResult PlayerProcessTest::pressKeys(const QString& window,
                                                      const QStringList& keys) {
    QProcess tool;
    tool.start("xdotool",
               QStringList{"windowfocus", "--sync", window, "key", "--clearmodifiers"} + keys);
    if (!tool.waitForFinished(5000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        return testing::AssertionFailure()
               << "xdotool could not type " << keys.join(' ').toStdString() << " into "
               << window.toStdString() << ": " << tool.readAllStandardError().toStdString();
    }
    return testing::AssertionSuccess();
}

QStringList PlayerProcessTest::waitForVisibleWindows(const QProcess& player, const QString& name,
                                                     int timeoutMs) {
    QElapsedTimer elapsed;
    elapsed.start();
    QStringList windows;
    while ((windows = visibleWindowsOf(player, name)).isEmpty() && elapsed.elapsed() < timeoutMs) {
        QThread::msleep(100);
    }
    return windows;
}

std::string PlayerProcessTest::errorOutputSoFar(QProcess& player) {
    QCoreApplication::processEvents();
    return player.readAllStandardError().toStdString();
}

testing::AssertionResult PlayerProcessTest::finishesWithCodeZero(QProcess& player, int timeoutMs) {
    if (player.error() == QProcess::FailedToStart) {
        return testing::AssertionFailure() << "the player did not start";
    }
    // An end already seen, while the test waited on something else, counts as well.
    if (player.state() != QProcess::NotRunning && !player.waitForFinished(timeoutMs)) {
        return testing::AssertionFailure() << "the player still runs after " << timeoutMs << " ms";
    }
    if (player.exitStatus() != QProcess::NormalExit) {
        return testing::AssertionFailure() << "the player crashed";
    }
    if (player.exitCode() != 0) {
        return testing::AssertionFailure() << "the player ended with code " << player.exitCode();
    }
    return testing::AssertionSuccess();
}
