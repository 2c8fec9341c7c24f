// The real player under X plays its automatic playlist from the keyboard.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "tests/playback_process/window_close.h"
#include "tests/support/player_process_test.h"

namespace {

// Which files of a folder are opened, in order, as the kernel reports it.
class OpenWatch {
public:
    explicit OpenWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~OpenWatch() { ::close(fd_); }

    // The names opened since the last call, a name opened several times in a row once.
    QStringList take() {
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        while ((length = ::read(fd_, buffer, sizeof(buffer))) > 0) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                const QString name = event->len > 0 ? QString::fromLocal8Bit(event->name) : "";
                if (!name.isEmpty() && (opened_.isEmpty() || opened_.back() != name)) {
                    opened_.append(name);
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
        return opened_;
    }

private:
    int fd_;
    QStringList opened_;
};

class PlaybackProcessTest : public PlayerProcessTest {
protected:
    PlaybackProcessTest() : PlayerProcessTest({"state/wavelark", "media"}) {}

    static bool run(const QString& program, const QStringList& arguments,
                    QByteArray* output = nullptr) {
        QProcess process;
        process.start(program, arguments);
        const bool done = process.waitForFinished(20000) && process.exitCode() == 0;
        if (output != nullptr) {
            *output = process.readAllStandardOutput();
        }
        return done;
    }

    void start() {
        player_ = &startPlayer();
        ASSERT_EQ(player_->state(), QProcess::Running);
    }

    // The player's main window, once it is mapped.
    QString mainWindow() {
        const QStringList windows = waitForVisibleWindows(*player_, "Wavelark");
        return windows.isEmpty() ? QString() : windows.first();
    }

    // Writes the automatic playlist from media files, each line ended by CR LF.
    QByteArray writeList(const QStringList& names) {
        QByteArray list;
        for (const QString& name : names) {
            list += (QDir(path("media")).filePath(name) + "\r\n").toLocal8Bit();
        }
        QFile file(path("state/wavelark/List.wl"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(list);
        return list;
    }

    QString tone(const QString& name, const QString& seconds) {
        const QString file = QDir(path("media")).filePath(name);
        EXPECT_TRUE(
            run("sox", {"-n", "-r", "44100", "-c", "2", file, "synth", seconds, "sine", "440"}));
        return file;
    }

    QStringList visibleWindows() { return visibleWindowsOf(*player_); }

    // Waits until the player shows count windows; false when it has not within the timeout.
    bool waitForWindows(qsizetype count, int timeoutMs = 8000) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (visibleWindows().size() != count && elapsed.elapsed() < timeoutMs) {
            QThread::msleep(100);
        }
        return visibleWindows().size() == count;
    }

    QString clip(const QString& name, const QString& seconds) {
        const QString file = QDir(path("media")).filePath(name);
        EXPECT_TRUE(run("ffmpeg", {"-nostdin", "-y", "-f", "lavfi", "-i",
                                   "testsrc=size=160x120:rate=25", "-f", "lavfi", "-i", "sine",
                                   "-t", seconds, "-c:v", "mpeg4", "-c:a", "libmp3lame", file}));
        return file;
    }

    void press(const QString& window, const QString& key) {
        ASSERT_TRUE(run("xdotool", {"windowfocus", "--sync", window}));
        ASSERT_TRUE(run("xdotool", {"key", key}));
    }

    QProcess* player_ = nullptr;
};

TEST_F(PlaybackProcessTest, EnterPlaysTheListSkippingABrokenTrackAndEscapeSavesItUnchanged) {
    tone("1.wav", "1");
    tone("3.wav", "1");
    QFile broken(QDir(path("media")).filePath("2.wav"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(8192, '\x5a'));
    broken.close();
    const QByteArray list = writeList({"1.wav", "2.wav", "3.wav"});
    QFile listFile(path("state/wavelark/List.wl"));

    OpenWatch opens(path("media"));
    start();
    const QString window = mainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not show";
    press(window, "Home");
    press(window, "Return");

    // Each track takes a second, the skip another; the watcher notices ends a second late.
    QElapsedTimer elapsed;
    elapsed.start();
    while (opens.take().size() < 3 && elapsed.elapsed() < 15000) {
        QThread::msleep(100);
    }
    EXPECT_EQ(opens.take(), (QStringList{"1.wav", "2.wav", "3.wav"}));
    // Nothing follows the last track.
    QThread::msleep(4000);
    EXPECT_EQ(opens.take(), (QStringList{"1.wav", "2.wav", "3.wav"}));
    EXPECT_EQ(player_->state(), QProcess::Running);

    press(window, "Escape");
    ASSERT_TRUE(player_->waitForFinished(10000));
    EXPECT_EQ(player_->exitCode(), 0);
    ASSERT_TRUE(listFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(listFile.readAll(), list);
}

TEST_F(PlaybackProcessTest, AudioOpensNoWindowAndVideoShowsAWindowOfTheEnginesOwn) {
    tone("tone.wav", "2");
    clip("clip.avi", "2");
    writeList({"tone.wav", "clip.avi"});
    start();
    const QString window = mainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not show";
    press(window, "Home");
    press(window, "Return");

    QThread::msleep(1000);
    EXPECT_EQ(visibleWindows().size(), 1) << "an audio track opened a window";
    EXPECT_TRUE(waitForWindows(2)) << "the video track showed no window";

    press(window, "Escape");
    ASSERT_TRUE(player_->waitForFinished(10000));
}

TEST_F(PlaybackProcessTest, ClosingTheVideoWindowEndsThatTrackAndTheNextOnePlays) {
    clip("long.avi", "20");
    tone("after.wav", "1");
    writeList({"long.avi", "after.wav"});
    OpenWatch opens(path("media"));
    start();
    const QString window = mainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not show";
    press(window, "Home");
    press(window, "Return");
    ASSERT_TRUE(waitForWindows(2)) << "the video track showed no window";

    QStringList windows = visibleWindows();
    windows.removeAll(window);
    askToClose(windows.first().toULong());

    QElapsedTimer elapsed;
    elapsed.start();
    while (!opens.take().contains("after.wav") && elapsed.elapsed() < 8000) {
        QThread::msleep(100);
    }
    EXPECT_EQ(opens.take(), (QStringList{"long.avi", "after.wav"}));
    EXPECT_EQ(player_->state(), QProcess::Running);
    press(window, "Escape");
    ASSERT_TRUE(player_->waitForFinished(10000));
    EXPECT_EQ(player_->exitCode(), 0);
}

}  // namespace
