// The real player under X: one instance per user, and a second start brings it forward.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <vector>

namespace {

class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            GTEST_SKIP() << "needs an X display (the test command runs under xvfb-run)";
        }
        ASSERT_TRUE(home_.isValid());
        for (const char* folder : {"runtime", "state", "config", "cache"}) {
            ASSERT_TRUE(QDir(home_.path()).mkpath(folder));
        }
        ::chmod(QFile::encodeName(path("runtime")).constData(), 0700);
    }

    void TearDown() override {
        for (const auto& player : players_) {
            if (player->state() != QProcess::NotRunning) {
                player->kill();
                player->waitForFinished(5000);
            }
        }
    }

    QString path(const QString& folder) const { return QDir(home_.path()).filePath(folder); }

    QProcess& start() {
        auto player = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home_.path());
        environment.insert("XDG_RUNTIME_DIR", path("runtime"));
        environment.insert("XDG_STATE_HOME", path("state"));
        environment.insert("XDG_CONFIG_HOME", path("config"));
        environment.insert("XDG_CACHE_HOME", path("cache"));
        environment.remove("QT_QPA_PLATFORM");
        player->setProcessEnvironment(environment);
        player->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        player->start(WAVELARK_BINARY, {});
        player->waitForStarted(5000);
        players_.push_back(std::move(player));
        return *players_.back();
    }

    // The named X windows of a process that are mapped, found with xdotool.
    static QStringList visibleWindowsOf(const QProcess& player) {
        QProcess search;
        search.start("xdotool", {"search", "--onlyvisible", "--pid",
                                 QString::number(player.processId()), "--name", "."});
        search.waitForFinished(5000);
        return QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    static QStringList waitForVisibleWindows(const QProcess& player, int timeoutMs = 10000) {
        QElapsedTimer elapsed;
        elapsed.start();
        QStringList windows;
        while ((windows = visibleWindowsOf(player)).isEmpty() && elapsed.elapsed() < timeoutMs) {
            QThread::msleep(100);
        }
        return windows;
    }

    static bool finishesWithCodeZero(QProcess& player, int timeoutMs = 5000) {
        return player.waitForFinished(timeoutMs) && player.exitStatus() == QProcess::NormalExit &&
               player.exitCode() == 0;
    }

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

    QTemporaryDir home_;
    std::vector<std::unique_ptr<QProcess>> players_;
};

TEST_F(SingleInstanceTest, ASecondStartEndsAtOnceAndTheFirstShowsItself) {
    QProcess& first = start();
    const QStringList windows = waitForVisibleWindows(first);
    ASSERT_FALSE(windows.isEmpty());
    QProcess::execute("xdotool", {"windowunmap", "--sync", windows.first()});
    ASSERT_TRUE(visibleWindowsOf(first).isEmpty());
    const QStringList before = stateSnapshot();

    QElapsedTimer elapsed;
    elapsed.start();
    QProcess& second = start();
    EXPECT_TRUE(finishesWithCodeZero(second));
    EXPECT_LT(elapsed.elapsed(), 3000);

    EXPECT_FALSE(waitForVisibleWindows(first).isEmpty()) << "the first player did not show itself";
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(stateSnapshot(), before);
}

TEST_F(SingleInstanceTest, AfterTheFirstIsKilledTheNextStartRuns) {
    QProcess& first = start();
    ASSERT_FALSE(waitForVisibleWindows(first).isEmpty());
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    first.waitForFinished(5000);
    ASSERT_TRUE(QFile::exists(path("runtime") + "/wavelark.socket"));

    QProcess& next = start();
    EXPECT_FALSE(waitForVisibleWindows(next).isEmpty());
    EXPECT_EQ(next.state(), QProcess::Running);

    // The stale socket was replaced: a later start reaches the new player and ends.
    QProcess& later = start();
    EXPECT_TRUE(finishesWithCodeZero(later));
    EXPECT_EQ(next.state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, TenStartsAtOnceLeaveOnePlayer) {
    std::vector<QProcess*> starts;
    for (int i = 0; i < 10; ++i) {
        starts.push_back(&start());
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
