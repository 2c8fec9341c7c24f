#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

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
    // The player as built; startPlayer() starts program instead, once it is given.
    static QString builtPlayer();
    void usePlayer(const QString& program) { program_ = program; }
    // Starts the player in the home with its error output passed on (or kept, for a test that
    // reads it); waits up to 5 s for it to start. A player still running when the test ends is
    // killed.
    QProcess& startPlayer(QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel);

    // The mapped X windows of a process whose name matches, found with xdotool.
    static QStringList visibleWindowsOf(const QProcess& player, const QString& name = ".");
    static QStringList waitForVisibleWindows(const QProcess& player, const QString& name = ".",
                                             int timeoutMs = 10000);
    // Whether the player ends by itself within the time, with exit code 0.
    static bool finishesWithCodeZero(QProcess& player, int timeoutMs);

private:
    QStringList extraFolders_;
    QString program_ = builtPlayer();
    QTemporaryDir home_;
    std::vector<std::unique_ptr<QProcess>> players_;
};
