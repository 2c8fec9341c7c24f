// The end of the session saves the playlist whenever it comes: in the player's first moments,
// before its window or its event loop is there, and while it closes, waiting for the engine that
// its first key began to load.
#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "tests/support/playing_process_test.h"

namespace {

class SignalTimingTest : public PlayingProcessTest,
                         public testing::WithParamInterface<int /* ms */> {
protected:
    void SetUp() override {
        PlayingProcessTest::SetUp();
        // Written with bare line feeds: only a save turns them into CR LF.
        QFile file(path("state/wavelark/List.wl"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("/music/first.wav\n/music/second.wav");
    }

    // Whether the player holds a lock, the instance lock, as the kernel lists it.
    bool holdsALock() const {
        QFile locks("/proc/locks");
        if (!locks.open(QIODevice::ReadOnly)) {
            return false;
        }
        const QByteArray pid = " " + QByteArray::number(player_->processId()) + " ";
        return locks.readAll().contains(pid);
    }

    void endSession() const { ::kill(static_cast<pid_t>(player_->processId()), SIGTERM); }

    QByteArray list() const {
        QFile file(path("state/wavelark/List.wl"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    const QByteArray saved_ = "/music/first.wav\r\n/music/second.wav\r\n";
};

// From the moment it holds the instance lock, the start is the player.
TEST_P(SignalTimingTest, InThePlayersFirstMomentsClosesItAsItsOwnCloseDoes) {
    start();
    QElapsedTimer elapsed;
    elapsed.start();
    while (!holdsALock() && elapsed.elapsed() < 5000) {
        QThread::usleep(200);
    }
    ASSERT_TRUE(holdsALock());
    QThread::msleep(static_cast<unsigned long>(GetParam()));
    endSession();
    EXPECT_TRUE(finishesWithCodeZero(*player_, 10000));
    EXPECT_EQ(list(), saved_);
}

TEST_P(SignalTimingTest, WhileThePlayerClosesChangesNothing) {
    start();
    const QString window = mainWindow();
    ASSERT_FALSE(window.isEmpty());
    // The first key begins to load the engine, which the closing player then waits for.
    press(window, "Escape");
    QThread::msleep(static_cast<unsigned long>(GetParam()));
    endSession();
    EXPECT_TRUE(finishesWithCodeZero(*player_, 10000));
    EXPECT_EQ(list(), saved_);
}

INSTANTIATE_TEST_SUITE_P(AfterMs, SignalTimingTest, testing::Values(0, 15, 30, 50, 80));

}  // namespace
