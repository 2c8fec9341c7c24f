#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// How a player is started: by default the binary itself, as the home gives it.
struct PlayerStart {
    // The player's binary: the one just built unless a test names another, such as an installed
    // one.
    QString binary{};
    // The session bus the player is told of: by default the home's own socket, where no bus
    // listens unless the test starts one; an empty address tells it of none.
    std::optional<QString> busAddress{};
    // A program and its arguments, such as setpriv, that starts the player in its place.
    QStringList launcher{};
    // The player's own arguments, after the binary.
    QStringList arguments{};
    // Sets up the process before it starts: its environment, its channels (the error output is
    // passed on unless this keeps it), a child process modifier.
    std::function<void(QProcess&)> prepare{};
};

// A test that starts the real player under X in a home of its own: HOME, runtime (mode 0700),
// state, config and cache folders in a fresh temporary folder, so that the player meets no other
// instance and no file of the user's. Skipped without a display; every player it started is
// killed when it ends.
class PlayerProcessTest : public testing::Test {
protected:
    // extraFolders are made below the home as well, such as "state/wavelark".
    explicit PlayerProcessTest(QStringList extraFolders = {});

    void SetUp() override;
    void TearDown() override;

    QString path(const QString& name) const;
    // The session bus every player is given: a socket in the runtime folder, where no bus
    // listens unless the test starts a PrivateBus there, so that no player reaches the machine's
    // session bus.
    QString sessionBusSocket() const { return path("runtime/bus"); }
    // The player as built, which a PlayerStart's binary stands in for.
    static QString builtPlayer();
    // Starts the player in the home; waits up to 5 s for it to start. A player still running when
    // the test ends is killed.
    QProcess& startPlayer(const PlayerStart& start = {});

    // The mapped X windows of a process whose name matches (any window for "."), found with
    // xdotool.
    static QStringList visibleWindowsOf(const QProcess& player, const QString& name = ".");
    static QStringList waitForVisibleWindows(const QProcess& player, const QString& name = ".",
                                             int timeoutMs = 10000);
    // Gives window the focus and types keys (xdotool's names, such as "Home" or "ctrl+a") into
    // it, in one run of xdotool: the display is shared, and a window another test shows between
    // two runs would take the focus, and the keys, for itself.
    static testing::AssertionResult pressKeys(const QString& window, const QStringList& keys);
    // What a player started with its error channel kept has written there so far: the pipe is
    // read only as events are handled, which a test waiting on other processes does not do.
    static std::string errorOutputSoFar(QProcess& player);
    // Whether the player ends by itself within the time, with exit code 0; if not, how it ended.
    static testing::AssertionResult finishesWithCodeZero(QProcess& player, int timeoutMs);

private:
    QStringList extraFolders_;
    QTemporaryDir home_;
    std::vector<std::unique_ptr<QProcess>> players_;
};
