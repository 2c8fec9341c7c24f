// The player the Debian package installed plays its automatic playlist from the keyboard. Run in
// the root the package was installed into (in_isolated_root.sh).
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "tests/support/player_process_test.h"

namespace {

class InstalledPlayerTest : public PlayerProcessTest {
protected:
    InstalledPlayerTest() : PlayerProcessTest({"state/wavelark", "media"}) {}

    // Whether the program ran to its end with code 0.
    static bool run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        return process.waitForFinished(20000) && process.exitCode() == 0;
    }

    // A one-second WAV in the media folder.
    QString tone(const QString& name) {
        const QString file = QDir(path("media")).filePath(name);
        EXPECT_TRUE(
            run("sox", {"-n", "-r", "44100", "-c", "2", file, "synth", "1", "sine", "440"}));
        return file;
    }

    // Whether the process holds the file open now.
    static bool holdsOpen(const QProcess& player, const QString& file) {
        const QString target = QFileInfo(file).canonicalFilePath();
        const QDir fds(QString("/proc/%1/fd").arg(player.processId()));
        for (const QString& fd :
             fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (QFile::symLinkTarget(fds.filePath(fd)) == target) {
                return true;
            }
        }
        return false;
    }

    // Waits up to 10 s for the process to open the file.
    static bool waitUntilHeldOpen(const QProcess& player, const QString& file) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!holdsOpen(player, file) && elapsed.elapsed() < 10000) {
            QThread::msleep(20);
        }
        return holdsOpen(player, file);
    }
};

TEST_F(InstalledPlayerTest, ReturnPlaysTheListTrackAfterTrack) {
    const QString first = tone("1.wav");
    const QString second = tone("2.wav");
    QFile list(path("state/wavelark/List.wl"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(QFile::encodeName(first) + "\r\n" + QFile::encodeName(second) + "\r\n");
    list.close();

    QProcess& player = startPlayer({.binary = QStringLiteral("/usr/bin/wavelark")});
    ASSERT_EQ(player.state(), QProcess::Running);
    const QStringList windows = waitForVisibleWindows(player, "Wavelark");
    ASSERT_FALSE(windows.isEmpty()) << "the installed player showed no window";
    ASSERT_TRUE(pressKeys(windows.first(), {"Home", "Return"}));

    // The second track opens only once the first has played to its end.
    EXPECT_TRUE(waitUntilHeldOpen(player, first)) << "the first track did not open";
    EXPECT_TRUE(waitUntilHeldOpen(player, second)) << "the list did not go on to the second track";
    EXPECT_EQ(player.state(), QProcess::Running);
}

}  // namespace
