// The real player under X plays its automatic playlist from the keyboard.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/playback_process/window_close.h"
#include "tests/support/open_watch.h"
#include "tests/support/playing_process_test.h"

namespace {

using Names = std::vector<std::string>;

class PlaybackProcessTest : public PlayingProcessTest {
protected:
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

    // Waits until the watch has seen name opened; false when it has not within the timeout.
    static bool waitForOpen(OpenWatch& opens, const std::string& name, int timeoutMs = 10000) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (std::ranges::count(opens.take(), name) == 0 && elapsed.elapsed() < timeoutMs) {
            QThread::msleep(100);
        }
        return std::ranges::count(opens.take(), name) > 0;
    }

    // What the player's descriptors 0, 1 and 2 name, "closed" for one it does not hold.
    QStringList standardDescriptors() {
        QStringList names;
        for (int fd = 0; fd <= 2; ++fd) {
            const QString name =
                QFile::symLinkTarget(QString("/proc/%1/fd/%2").arg(player_->processId()).arg(fd));
            names << (name.isEmpty() ? QString("closed") : name);
        }
        return names;
    }

    QString clip(const QString& name, const QString& seconds) {
        const QString file = media(name);
        EXPECT_TRUE(run("ffmpeg", {"-nostdin", "-y", "-f", "lavfi", "-i",
                                   "testsrc=size=160x120:rate=25", "-f", "lavfi", "-i", "sine",
                                   "-t", seconds, "-c:v", "mpeg4", "-c:a", "libmp3lame", file}));
        return file;
    }
};

TEST_F(PlaybackProcessTest, EnterPlaysTheListSkippingABrokenTrackAndEscapeSavesItUnchanged) {
    tone("1.wav", "1");
    tone("3.wav", "1");
    QFile broken(media("2.wav"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(8192, '\x5a'));
    broken.close();
    const QByteArray list = writeList({"1.wav", "2.wav", "3.wav"});
    QFile listFile(path("state/wavelark/List.wl"));

    OpenWatch opens(mediaFolder().toStdString());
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
    EXPECT_EQ(opens.take(), (Names{"1.wav", "2.wav", "3.wav"}));
    // Nothing follows the last track.
    QThread::msleep(4000);
    EXPECT_EQ(opens.take(), (Names{"1.wav", "2.wav", "3.wav"}));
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

// The player keeps its descriptors 0 to 2 through video after video, whatever the engine's video
// outputs do: one that closed descriptor 0 let the next X connection land there, and a later
// close cut it under the thread drawing on it.
TEST_F(PlaybackProcessTest, VideosInARowAndPlayOnAPlayingVideoLeaveTheStandardDescriptorsAlone) {
    clip("1.avi", "1");
    clip("2.avi", "4");
    clip("3.avi", "2");
    tone("4.wav", "1");
    writeList({"1.avi", "2.avi", "3.avi", "4.wav"});
    OpenWatch opens(mediaFolder().toStdString());
    start(
        {.prepare = [](QProcess& player) { player.setStandardInputFile(QProcess::nullDevice()); }});
    const QString window = mainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not show";
    const QStringList descriptors = standardDescriptors();
    ASSERT_EQ(descriptors.first(), QString("/dev/null"));

    press(window, "Home");
    press(window, "Return");
    ASSERT_TRUE(waitForOpen(opens, "2.avi")) << "the second video did not follow the first";
    OpenWatch replay(mediaFolder().toStdString());
    press(window, "x");
    ASSERT_TRUE(waitForOpen(replay, "2.avi")) << "Play did not open the playing video again";
    press(window, "space");
    ASSERT_TRUE(waitForOpen(opens, "3.avi")) << "Next did not open the third video";
    // Two seconds of video and the advance: the player plays on past the videos.
    EXPECT_TRUE(waitForOpen(opens, "4.wav")) << "the player did not play on after the videos";

    EXPECT_EQ(player_->state(), QProcess::Running);
    EXPECT_EQ(standardDescriptors(), descriptors);
    press(window, "Escape");
    EXPECT_TRUE(finishesWithCodeZero(*player_, 10000));
}

TEST_F(PlaybackProcessTest, ClosingTheVideoWindowEndsThatTrackAndTheNextOnePlays) {
    clip("long.avi", "20");
    tone("after.wav", "1");
    writeList({"long.avi", "after.wav"});
    OpenWatch opens(mediaFolder().toStdString());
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
    while (std::ranges::count(opens.take(), "after.wav") == 0 && elapsed.elapsed() < 8000) {
        QThread::msleep(100);
    }
    EXPECT_EQ(opens.take(), (Names{"long.avi", "after.wav"}));
    EXPECT_EQ(player_->state(), QProcess::Running);
    press(window, "Escape");
    ASSERT_TRUE(player_->waitForFinished(10000));
    EXPECT_EQ(player_->exitCode(), 0);
}

// How a video's window is done with: closed by the user, or shown to the end of the last track.
struct WindowEnd {
    const char* name;
    const char* seconds;
    bool closed;
};

void PrintTo(const WindowEnd& end, std::ostream* out) {
    *out << end.name;
}

class VideoWindowEnd : public PlaybackProcessTest, public testing::WithParamInterface<WindowEnd> {};

// A video window with nothing more to show goes, and Play shows the track in a new one.
TEST_P(VideoWindowEnd, TakesTheWindowAwayAndPlayShowsItAgain) {
    clip("clip.avi", GetParam().seconds);
    writeList({"clip.avi"});
    start();
    const QString window = mainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not show";
    press(window, "Home");
    press(window, "Return");
    ASSERT_TRUE(waitForWindows(2)) << "the video track showed no window";
    if (GetParam().closed) {
        QStringList windows = visibleWindows();
        windows.removeAll(window);
        askToClose(windows.first().toULong());
    }
    // Well within the long track; the short one's second and the watcher's tick after it.
    EXPECT_TRUE(waitForWindows(1, 5000)) << "the video window stayed";

    press(window, "Return");
    EXPECT_TRUE(waitForWindows(2)) << "Play showed no window again";
    press(window, "Escape");
    EXPECT_TRUE(finishesWithCodeZero(*player_, 10000));
}

INSTANTIATE_TEST_SUITE_P(Ends, VideoWindowEnd,
                         testing::Values(WindowEnd{"ClosedByTheUser", "20", true},
                                         WindowEnd{"AtTheEndOfTheLastTrack", "1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
