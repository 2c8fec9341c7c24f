// The real player under X keeps its playlist: however it is closed, List.wl is written back, and
// a state folder it cannot write loses nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include "tests/support/player_process_test.h"

namespace {

// Three entries, one of them not valid UTF-8, in the form the player writes.
const QByteArray kSaved =
    "/music/first.mp3\r\n/music/caf\xE9 au lait.mp3\r\nrelative/third.ogg\r\n";

// The playlist view's place in the main window.
constexpr int kListX = 32;
constexpr int kListY = 32;
constexpr int kListWidth = 313;
constexpr int kListRowsHeight = 40;

class PlaylistSurvivesTest : public PlayerProcessTest {
protected:
    PlaylistSurvivesTest() : PlayerProcessTest({"state/wavelark"}) {}

    void TearDown() override {
        PlayerProcessTest::TearDown();
        if (readOnlyMount_) {
            ::umount(QFile::encodeName(stateFolder()).constData());
        }
    }

    QString stateFolder() const { return path("state/wavelark"); }
    QString listFile() const { return stateFolder() + "/List.wl"; }

    void putList(const QByteArray& content) const {
        QFile file(listFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The file's identity: a save puts a new file in place of the old one.
    ino_t listInode() const {
        struct stat status {};
        return ::stat(QFile::encodeName(listFile()).constData(), &status) == 0 ? status.st_ino : 0;
    }
    QByteArray list() const {
        QFile file(listFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Starts the player and returns its main window once it shows.
    QString start() {
        player_ = &startPlayer();
        const QStringList windows = waitForVisibleWindows(*player_);
        return windows.isEmpty() ? QString() : windows.first();
    }

    static QStringList xdotool(const QStringList& arguments) {
        QProcess tool;
        tool.start("xdotool", arguments);
        tool.waitForFinished(5000);
        return QString::fromLatin1(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    // Lit pixels in the first rows of the playlist view: its lines are light text on black.
    static int litPixelsInListRows(const QString& window) {
        const QRegularExpressionMatch position =
            QRegularExpression(QStringLiteral("Position: (\\d+),(\\d+)"))
                .match(xdotool({"getwindowgeometry", window}).join('\n'));
        if (!position.hasMatch()) {
            return -1;
        }
        const int x = position.captured(1).toInt() + kListX;
        const int y = position.captured(2).toInt() + kListY;
        QProcess grab;
        grab.start("ffmpeg",
                   {"-loglevel", "error", "-f", "x11grab", "-video_size",
                    QStringLiteral("%1x%2").arg(kListWidth).arg(kListRowsHeight), "-i",
                    QStringLiteral("%1+%2,%3").arg(qEnvironmentVariable("DISPLAY")).arg(x).arg(y),
                    "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "gray", "-"});
        grab.waitForFinished(10000);
        int lit = 0;
        for (const char pixel : grab.readAllStandardOutput()) {
            lit += static_cast<unsigned char>(pixel) > 128 ? 1 : 0;
        }
        return lit;
    }

    testing::AssertionResult finishesWithCodeZero(int timeoutMs = 10000) const {
        return PlayerProcessTest::finishesWithCodeZero(*player_, timeoutMs);
    }

    // Nothing but the player's own files is left in the state folder.
    QStringList stateNames() const {
        return QDir(stateFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QProcess* player_ = nullptr;
    bool readOnlyMount_ = false;
};

TEST_F(PlaylistSurvivesTest, EscapeClosesThePlayerAndWritesTheListBackByteForByte) {
    putList(kSaved);
    const ino_t before = listInode();
    const QString window = start();
    ASSERT_FALSE(window.isEmpty());
    QThread::msleep(300);
    EXPECT_GT(litPixelsInListRows(window), 50) << "the list's lines do not show";
    ASSERT_TRUE(pressKeys(window, {"Escape"}));
    ASSERT_TRUE(finishesWithCodeZero());
    EXPECT_EQ(list(), kSaved);
    EXPECT_NE(listInode(), before) << "the list was not written";
    EXPECT_EQ(stateNames(), QStringList{"List.wl"});
}

TEST_F(PlaylistSurvivesTest, TheEndOfTheSessionSavesTheListAsTheCloseDoes) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // Written with bare line feeds: only a save turns them into CR LF.
        putList("/music/a.mp3\n/music/b.mp3");
        ASSERT_FALSE(start().isEmpty()) << signal;
        ::kill(static_cast<pid_t>(player_->processId()), signal);
        ASSERT_TRUE(finishesWithCodeZero()) << signal;
        EXPECT_EQ(list(), QByteArray("/music/a.mp3\r\n/music/b.mp3\r\n")) << signal;
    }
}

TEST_F(PlaylistSurvivesTest, AChangeIsKeptWhenThePlayerIsKilledSecondsLater) {
    putList(kSaved);
    const QString window = start();
    ASSERT_FALSE(window.isEmpty());
    // Y clears the playlist.
    ASSERT_TRUE(pressKeys(window, {"y"}));
    QElapsedTimer elapsed;
    elapsed.start();
    while (list() != "" && elapsed.elapsed() < 10'000) {
        QThread::msleep(100);
    }
    ::kill(static_cast<pid_t>(player_->processId()), SIGKILL);
    player_->waitForFinished(5000);
    EXPECT_EQ(list(), "") << "the cleared list was not saved before the kill";
    EXPECT_EQ(stateNames(), QStringList{"List.wl"});
}

TEST_F(PlaylistSurvivesTest, AListOfGarbageComesBackAsItsBytesUpToANul) {
    const QByteArray lines = QByteArray("\x80\xFF\xFE binary\x01\x02\r\n\r\n/x/") +
                             QByteArray(10'000'000, 'y') + "\r\n\xC3\x28 invalid UTF-8";
    putList(lines + QByteArray("\0after the NUL\r\n", 17));
    ASSERT_FALSE(start().isEmpty());
    ::kill(static_cast<pid_t>(player_->processId()), SIGTERM);
    // The view lays the whole 10 MB line out when it paints it, which takes seconds.
    ASSERT_TRUE(finishesWithCodeZero(60'000));
    EXPECT_TRUE(list() == lines + "\r\n");
}

TEST_F(PlaylistSurvivesTest, AReadOnlyStateFolderStartsAndKeepsTheOldList) {
    putList(kSaved);
    const QByteArray folder = QFile::encodeName(stateFolder());
    if (::geteuid() == 0) {
        // The superuser writes through permissions; a read-only mount stops even it.
        if (::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0) {
            GTEST_SKIP() << "cannot make a read-only mount here";
        }
        readOnlyMount_ = true;
        ASSERT_EQ(::mount(nullptr, folder.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                          nullptr),
                  0);
    } else {
        ::chmod(folder.constData(), 0555);
    }
    const QString window = start();
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(pressKeys(window, {"Escape"}));
    // An error box would keep the player running.
    ASSERT_TRUE(finishesWithCodeZero());
    EXPECT_EQ(list(), kSaved);
    EXPECT_EQ(stateNames(), QStringList{"List.wl"});
    ::chmod(folder.constData(), 0700);
}

TEST_F(PlaylistSurvivesTest, AStateFolderThatCannotExistDoesNotStopThePlayer) {
    QFile blocker(path("state/wavelark/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The state home is a file, so the state folder can never be made.
    ASSERT_TRUE(QDir(path("state")).removeRecursively());
    QFile stateHome(path("state"));
    ASSERT_TRUE(stateHome.open(QIODevice::WriteOnly));
    stateHome.close();
    const QString window = start();
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(pressKeys(window, {"Escape"}));
    EXPECT_TRUE(finishesWithCodeZero());
}

}  // namespace
