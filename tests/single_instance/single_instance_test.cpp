// The real player under X: one instance per user, and a second start brings it forward.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <vector>

#include "tests/support/player_process_test.h"

namespace {

class SingleInstanceTest : public PlayerProcessTest {
protected:
    // Every file under the state folder with its contents, to show that nothing was touched.
    QStringList stateSnapshot() const {
        QStringList snapshot;
        QDirIterator files(path("state"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            file.open(QIODevice::ReadOnly);
            snapshot << file.fileName() + "=" + QString::fromLatin1(file.readAll().toHex());
        }
        snapshot.sort();
        return snapshot;
    }
};

TEST_F(SingleInstanceTest, ASecondStartEndsAtOnceAndTheFirstShowsItself) {
    QProcess& first = startPlayer();
    const QStringList windows = waitForVisibleWindows(first);
    ASSERT_FALSE(windows.isEmpty());
    QProcess::execute("xdotool", {"windowunmap", "--sync", windows.first()});
    ASSERT_TRUE(visibleWindowsOf(first).isEmpty());
    const QStringList before = stateSnapshot();

    QElapsedTimer elapsed;
    elapsed.start();
    QProcess& second = startPlayer();
    EXPECT_TRUE(finishesWithCodeZero(second, 5000));
    EXPECT_LT(elapsed.elapsed(), 3000);

    EXPECT_FALSE(waitForVisibleWindows(first).isEmpty()) << "the first player did not show itself";
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(stateSnapshot(), before);
}

TEST_F(SingleInstanceTest, AfterTheFirstIsKilledTheNextStartRuns) {
    QProcess& first = startPlayer();
    ASSERT_FALSE(waitForVisibleWindows(first).isEmpty());
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    first.waitForFinished(5000);
    ASSERT_TRUE(QFile::exists(path("runtime") + "/wavelark.socket"));

    QProcess& next = startPlayer();
    EXPECT_FALSE(waitForVisibleWindows(next).isEmpty());
    EXPECT_EQ(next.state(), QProcess::Running);

    // The stale socket was replaced: a later start reaches the new player and ends.
    QProcess& later = startPlayer();
    EXPECT_TRUE(finishesWithCodeZero(later, 5000));
    EXPECT_EQ(next.state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, TenStartsAtOnceLeaveOnePlayer) {
    std::vector<QProcess*> starts;
    for (int i = 0; i < 10; ++i) {
        starts.push_back(&startPlayer());
    }
    int ended = 0;
    for (QProcess* player : starts) {
        if (player->waitForFinished(8000)) {
            EXPECT_EQ(player->exitCode(), 0);
            ++ended;
        }
    }
    EXPECT_EQ(ended, 9);
    int running = 0;
    for (QProcess* player : starts) {
        running += player->state() == QProcess::Running ? 1 : 0;
    }
    EXPECT_EQ(running, 1);
}

}  // namespace
