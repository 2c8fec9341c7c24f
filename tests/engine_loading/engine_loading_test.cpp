// Where the real player finds its media engine, and when it loads it: the window shows first, with
// neither the engine nor Qt's image plugins, the engine loads for the first Play, the installed
// player finds the installed engine, a player whose engine library is missing still runs, failing
// every Open, and a player whose engine gets stuck gives it up and goes on with a fresh one.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/open_watch.h"
#include "tests/support/playing_process_test.h"

namespace {

using Names = std::vector<std::string>;

constexpr char kEngineLibrary[] = "libwavelark-mpv.so";
constexpr char kMpv[] = "libmpv.so";

// The files of the shared libraries a running process has mapped.
QStringList librariesOf(const QProcess& process) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
    QStringList libraries;
    if (maps.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const qsizetype path = line.indexOf('/');
            if (path >= 0 && line.contains(".so")) {
                libraries.append(QString::fromLocal8Bit(line.mid(path)));
            }
        }
    }
    libraries.removeDuplicates();
    return libraries;
}

bool anyContains(const QStringList& libraries, const QString& name) {
    return std::ranges::any_of(libraries, [&](const QString& file) { return file.contains(name); });
}

// What the dynamic loader makes of a program's libraries.
QString lddOf(const QString& program) {
    QProcess ldd;
    ldd.start("ldd", {program});
    ldd.waitForFinished(10000);
    return QString::fromLocal8Bit(ldd.readAllStandardOutput());
}

class EngineLoadingTest : public PlayingProcessTest {
protected:
    // Waits until the opened names are all of expected; returns what was opened.
    static Names waitForOpens(OpenWatch& opens, const Names& expected, int timeoutMs = 10000) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (opens.take() != expected && elapsed.elapsed() < timeoutMs) {
            QThread::msleep(100);
        }
        return opens.take();
    }

    // Closes the player with Escape; whether it saved the list unchanged and ended with code 0.
    void closeAndExpectTheList(const QString& window, const QByteArray& list) {
        press(window, "Escape");
        EXPECT_TRUE(finishesWithCodeZero(*player_, 10000));
        QFile listFile(path("state/wavelark/List.wl"));
        ASSERT_TRUE(listFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(listFile.readAll(), list);
    }
};

TEST_F(EngineLoadingTest, TheWindowShowsWithoutTheEngineAndTheFirstPlayLoadsIt) {
    EXPECT_FALSE(lddOf(builtPlayer()).contains("mpv")) << lddOf(builtPlayer()).toStdString();
    tone("a.wav", "1");
    const QByteArray list = writeList({"a.wav"});
    OpenWatch opens(mediaFolder().toStdString());
    start();
    const QString window = mainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not show";
    // The player waits on, its timers ticking, without the engine.
    QThread::msleep(1500);
    const QStringList waiting = librariesOf(*player_);
    EXPECT_FALSE(anyContains(waiting, kEngineLibrary)) << waiting.join('\n').toStdString();
    EXPECT_FALSE(anyContains(waiting, kMpv)) << waiting.join('\n').toStdString();
    // Nor Qt's image format plugins: the player's pictures are PNG, which Qt reads itself.
    EXPECT_FALSE(anyContains(waiting, "/imageformats/")) << waiting.join('\n').toStdString();

    press(window, "Home");
    press(window, "Return");
    EXPECT_EQ(waitForOpens(opens, {"a.wav"}), Names{"a.wav"});
    const QStringList playing = librariesOf(*player_);
    EXPECT_TRUE(anyContains(playing, kEngineLibrary));
    EXPECT_TRUE(anyContains(playing, kMpv));
    closeAndExpectTheList(window, list);
}

TEST_F(EngineLoadingTest, APlayerWithoutItsEngineLibraryRunsAndFailsEveryOpen) {
    // The player copied away from the build finds no engine library beside it.
    const QTemporaryDir build;
    ASSERT_TRUE(QDir(build.path()).mkpath("bin"));
    const QString copy = build.filePath("bin/wavelark");
    ASSERT_TRUE(QFile::copy(builtPlayer(), copy));
    tone("a.wav", "1");
    tone("b.wav", "1");
    const QByteArray list = writeList({"a.wav", "b.wav"});
    OpenWatch opens(mediaFolder().toStdString());
    start({.binary = copy});
    const QString window = mainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not show";

    press(window, "Home");
    press(window, "Return");
    // Time for the skip cycle to try the second line as well.
    QThread::msleep(3000);
    EXPECT_EQ(opens.take(), Names{});
    EXPECT_EQ(player_->state(), QProcess::Running);
    EXPECT_FALSE(visibleWindowsOf(*player_, "Wavelark").isEmpty());
    // Once more, from the last line.
    press(window, "End");
    press(window, "Return");
    QThread::msleep(1500);
    EXPECT_EQ(opens.take(), Names{});
    closeAndExpectTheList(window, list);
}

TEST_F(EngineLoadingTest, TheInstalledPlayerLoadsTheInstalledEngineAndPlaysAList) {
    const QTemporaryDir prefix;
    QProcess install;
    install.start("cmake", {"--install", BUILD_DIR, "--prefix", prefix.path()});
    ASSERT_TRUE(install.waitForFinished(60000) && install.exitCode() == 0)
        << install.readAllStandardError().toStdString();
    const QString installed = prefix.filePath("bin/wavelark");
    const QString engine = prefix.filePath(QStringLiteral("lib/wavelark/") + kEngineLibrary);
    ASSERT_TRUE(QFile::exists(engine));
    EXPECT_FALSE(lddOf(installed).contains("mpv")) << lddOf(installed).toStdString();

    tone("a.wav", "1");
    tone("b.wav", "1");
    const QByteArray list = writeList({"a.wav", "b.wav"});
    OpenWatch opens(mediaFolder().toStdString());
    start({.binary = installed});
    const QString window = mainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not show";
    press(window, "Home");
    press(window, "Return");
    // The first track plays to its end and the watcher starts the second.
    EXPECT_EQ(waitForOpens(opens, {"a.wav", "b.wav"}), (Names{"a.wav", "b.wav"}));
    EXPECT_TRUE(librariesOf(*player_).contains(QFileInfo(engine).canonicalFilePath()))
        << librariesOf(*player_).join('\n').toStdString();
    closeAndExpectTheList(window, list);
}

TEST_F(EngineLoadingTest, AnEngineStuckInItsStopIsGivenUpAndTheNextTrackPlaysInAFreshOne) {
    tone("a.wav", "1");
    tone("b.wav", "1");
    tone("c.wav", "1");
    const QByteArray list = writeList({"a.wav", "b.wav", "c.wav"});
    OpenWatch opens(mediaFolder().toStdString());
    start({.prepare = [](QProcess& player) {
        // Found first, as the dynamic loader finds any library.
        QProcessEnvironment environment = player.processEnvironment();
        const QString path = environment.value("LD_LIBRARY_PATH");
        environment.insert("LD_LIBRARY_PATH",
                           STALLING_ENGINE_DIR + (path.isEmpty() ? "" : ":" + path));
        player.setProcessEnvironment(environment);
        player.setProcessChannelMode(QProcess::SeparateChannels);
    }});
    const QString window = mainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not show";

    press(window, "Home");
    press(window, "Return");
    // a plays to its end; the advance to b gets stuck letting a go, so b counts as a file that
    // cannot be opened and the skip cycle opens c in a fresh engine.
    EXPECT_EQ(waitForOpens(opens, {"a.wav", "c.wav"}, 20000), (Names{"a.wav", "c.wav"}));
    // Closing stops c, which gets stuck as well.
    closeAndExpectTheList(window, list);
    QStringList engineLines;
    for (const QString& line :
         QString::fromLocal8Bit(player_->readAllStandardError()).split('\n')) {
        if (line.contains("media engine")) {
            engineLines.append(line);
        }
    }
    EXPECT_EQ(
        engineLines.join('\n').toStdString(),
        "wavelark: the media engine did not answer (Close) within 4000 ms; starting a new "
        "one\n"
        "wavelark: the media engine did not answer (Stop) within 4000 ms; starting a new one");
}

}  // namespace
