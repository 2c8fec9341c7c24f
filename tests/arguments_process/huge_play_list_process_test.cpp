// The real player given a play list of one line of a gigabyte: it refuses the line without
// holding it, says so in its error box (what the box says, the unit tests of adding files
// check), plays what else it was given and keeps its playlist.
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <string>

#include "tests/support/open_watch.h"
#include "tests/support/playing_process_test.h"

namespace {

constexpr qint64 kLineBytes = qint64{1} << 30;

class HugePlayListProcessTest : public PlayingProcessTest {
protected:
    // A file of one line of kLineBytes with no terminator: every byte is real, since the zeros of
    // a sparse file would be NULs, which end a list at once.
    bool writeHugePlayList(const QString& name) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
        QByteArray block(16 << 20, 'a');
        block[0] = '/';
        for (qint64 written = 0; written < kLineBytes; written += block.size()) {
            if (file.write(block) != block.size()) {
                return false;
            }
            block[0] = 'a';
        }
        return true;
    }

    // The player's visible windows that belong to another of its windows: its dialogs.
    QStringList dialogs() const {
        QStringList found;
        for (const QString& window : visibleWindowsOf(*player_)) {
            QProcess xprop;
            xprop.start("xprop", {"-id", window, "WM_TRANSIENT_FOR"});
            xprop.waitForFinished(5000);
            if (xprop.readAllStandardOutput().contains("window id")) {
                found << window;
            }
        }
        return found;
    }

    // The most memory the player has held, in kilobytes.
    long long peakMemoryKb() const {
        QFile status(QStringLiteral("/proc/%1/status").arg(player_->processId()));
        if (!status.open(QIODevice::ReadOnly)) {
            return -1;
        }
        const QRegularExpressionMatch peak =
            QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+) kB"))
                .match(QString::fromLatin1(status.readAll()));
        return peak.hasMatch() ? peak.captured(1).toLongLong() : -1;
    }

    QByteArray autoList() const {
        QFile file(path("state/wavelark/List.wl"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(HugePlayListProcessTest, AGigabyteLineIsRefusedWithAMessageAndThePlayerRunsOn) {
    struct statvfs disk {};
    ASSERT_EQ(::statvfs(QFile::encodeName(path("media")).constData(), &disk), 0);
    if (static_cast<qint64>(disk.f_bavail) * static_cast<qint64>(disk.f_frsize) < 3 * kLineBytes) {
        GTEST_SKIP() << "less than 3 GiB free for the play list";
    }
    tone("a.wav", "30");
    tone("b.wav", "30");
    writeList({"a.wav"});
    const QString huge = media("huge.m3u");
    ASSERT_TRUE(writeHugePlayList(huge));
    OpenWatch opens(mediaFolder().toStdString());

    start({.arguments = {huge, media("b.wav")}});
    ASSERT_FALSE(mainWindow().isEmpty()) << "the main window did not show";
    QElapsedTimer elapsed;
    elapsed.start();
    QStringList box;
    while ((box = dialogs()).isEmpty() && elapsed.elapsed() < 30000) {
        QThread::msleep(100);
    }
    QFile::remove(huge);
    ASSERT_EQ(box.size(), 1) << "no error box";

    // Far less than the line: it was never held.
    EXPECT_LT(peakMemoryKb(), 400 * 1024);

    ASSERT_TRUE(pressKeys(box.first(), {"Return"}));
    elapsed.restart();
    while (std::ranges::count(opens.take(), "b.wav") == 0 && elapsed.elapsed() < 10000) {
        QThread::msleep(100);
    }
    EXPECT_GT(std::ranges::count(opens.take(), "b.wav"), 0) << "b.wav did not play";
    const QByteArray expected =
        listed("a.wav").toLocal8Bit() + "\r\n" + listed("b.wav").toLocal8Bit() + "\r\n";
    elapsed.restart();
    while (autoList() != expected && elapsed.elapsed() < 8000) {
        QThread::msleep(200);
    }
    EXPECT_EQ(autoList(), expected);
    EXPECT_EQ(player_->state(), QProcess::Running);
    EXPECT_FALSE(mainWindow().isEmpty());
}

}  // namespace
