// The real player under X takes the files of every later start, however many come at once or one
// after another, and a start right after the player closes becomes the next player.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/open_watch.h"
#include "tests/support/playing_process_test.h"

namespace {

class LaterStartsTest : public PlayingProcessTest {
protected:
    // The player, with an empty list, once its window shows.
    void startEmpty() {
        writeList({});
        start();
        ASSERT_FALSE(mainWindow().isEmpty()) << "the main window did not show";
    }

    // The two files of sender i, made by copying one short tone, in the order it names them.
    QStringList filesOf(int i) {
        if (!QFile::exists(media("tone.wav"))) {
            tone("tone.wav", "1");
        }
        QStringList files;
        for (const char* part : {"b", "a"}) {
            files << media(QStringLiteral("sender %1 %2.wav").arg(i).arg(part));
            EXPECT_TRUE(QFile::copy(media("tone.wav"), files.back()));
        }
        return files;
    }

    QProcess& laterStart(const QStringList& names) { return startPlayer({.arguments = names}); }

    // Sends the running player an open request for name over its socket, as a later start does;
    // the connection, on which the answer comes, or -1.
    int sendOpen(const QString& name) const {
        QByteArray request = "open ";
        for (const char byte : name.toLocal8Bit()) {
            const auto value = static_cast<unsigned char>(byte);
            request += value > ' ' && value < 0x7F && value != '%'
                           ? QByteArray(1, byte)
                           : "%" + QByteArray::number(value, 16).rightJustified(2, '0').toUpper();
        }
        request += "\n";
        const QByteArray socketPath = path("runtime/wavelark.socket").toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.constData(),
                    std::min<std::size_t>(socketPath.size(), sizeof(address.sun_path) - 1));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 &&
            (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
             ::send(fd, request.constData(), request.size(), MSG_NOSIGNAL) != request.size())) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // Whether the player answered on the connection that it took the request; closes it.
    static bool answeredTaken(int fd) {
        pollfd answer{fd, POLLIN, 0};
        char received[3] = {};
        const bool taken = fd >= 0 && ::poll(&answer, 1, 5000) == 1 &&
                           ::recv(fd, received, 3, MSG_WAITALL) == 3 &&
                           QByteArray(received, 3) == "ok\n";
        ::close(fd);
        return taken;
    }

    QStringList savedListLines() const {
        QFile list(path("state/wavelark/List.wl"));
        EXPECT_TRUE(list.open(QIODevice::ReadOnly));
        return QString::fromLocal8Bit(list.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }

    // The automatic playlist's lines once it holds count of them, which the player writes within
    // about two seconds of a change; what it holds otherwise.
    QStringList waitForListLines(int count) const {
        QElapsedTimer elapsed;
        elapsed.start();
        QStringList lines;
        do {
            QThread::msleep(200);
            QFile file(path("state/wavelark/List.wl"));
            lines = file.open(QIODevice::ReadOnly)
                        ? QString::fromLocal8Bit(file.readAll()).split("\r\n", Qt::SkipEmptyParts)
                        : QStringList();
        } while (lines.size() < count && elapsed.elapsed() < 10000);
        return lines;
    }
};

TEST_F(LaterStartsTest, HundredsOfStartsAtOnceAllHandTheirFilesOverInTheirOrder) {
    constexpr int kSenders = 200;
    std::vector<QStringList> sent;
    for (int i = 0; i < kSenders; ++i) {
        sent.push_back(filesOf(i));
    }
    ASSERT_NO_FATAL_FAILURE(startEmpty());
    std::vector<QProcess*> starts;
    for (const QStringList& files : sent) {
        starts.push_back(&laterStart(files));
    }
    for (int i = 0; i < kSenders; ++i) {
        EXPECT_TRUE(finishesWithCodeZero(*starts[i], 15000)) << "sender " << i;
    }
    const QStringList lines = waitForListLines(2 * kSenders);
    EXPECT_EQ(lines.size(), 2 * kSenders);
    // Each sender's files come together, in its order, whatever the order of the senders.
    for (int i = 0; i < kSenders; ++i) {
        const qsizetype first = lines.indexOf(sent[i][0]);
        ASSERT_GE(first, 0) << "sender " << i << "'s files are missing";
        EXPECT_EQ(lines.value(first + 1), sent[i][1]) << "sender " << i;
    }
    EXPECT_EQ(player_->state(), QProcess::Running);
}

TEST_F(LaterStartsTest, HundredsOfStartsOneAfterAnotherAllHandTheirFilesOverInOrder) {
    constexpr int kSenders = 200;
    QStringList all;
    std::vector<QStringList> sent;
    for (int i = 0; i < kSenders; ++i) {
        sent.push_back(filesOf(i));
        all << sent.back();
    }
    ASSERT_NO_FATAL_FAILURE(startEmpty());
    for (int i = 0; i < kSenders; ++i) {
        ASSERT_TRUE(finishesWithCodeZero(laterStart(sent[i]), 15000)) << "sender " << i;
    }
    EXPECT_EQ(waitForListLines(all.size()), all);
    EXPECT_EQ(player_->state(), QProcess::Running);
}

// A play list long enough that reading it outlasts the Escape pressed as soon as the player
// answered for it: the close waits for it, and saves its entries.
TEST_F(LaterStartsTest, NamesAnsweredForJustBeforeEscapeAreSavedByTheClose) {
    constexpr int kEntries = 50000;
    QByteArray entries;
    for (int i = 0; i < kEntries; ++i) {
        entries += media(QStringLiteral("entry%1.wav").arg(i)).toLocal8Bit() + "\n";
    }
    QFile playList(media("long.m3u"));
    ASSERT_TRUE(playList.open(QIODevice::WriteOnly));
    playList.write(entries);
    playList.close();
    ASSERT_NO_FATAL_FAILURE(startEmpty());
    const QString window = mainWindow();
    ASSERT_TRUE(answeredTaken(sendOpen(media("long.m3u"))));
    press(window, "Escape");
    ASSERT_TRUE(finishesWithCodeZero(*player_, 10000));
    const QStringList lines = savedListLines();
    ASSERT_EQ(lines.size(), kEntries);
    EXPECT_EQ(lines.front(), media("entry0.wav"));
    EXPECT_EQ(lines.back(), media(QStringLiteral("entry%1.wav").arg(kEntries - 1)));
}

// The player, held still, finds a request and Escape waiting at once, in either order: a request
// it answered for has its name saved, and one it did not answer is left to the next player.
TEST_F(LaterStartsTest, ARequestThatComesWithEscapeIsSavedIfAnsweredFor) {
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const QString name = media(QStringLiteral("round%1.wav").arg(round));
        ASSERT_NO_FATAL_FAILURE(startEmpty());
        const QString window = mainWindow();
        const auto pid = static_cast<pid_t>(player_->processId());
        ASSERT_EQ(::kill(pid, SIGSTOP), 0);
        const int connection = sendOpen(name);
        const bool keysSent = pressKeys(window, {"Escape"});
        ASSERT_EQ(::kill(pid, SIGCONT), 0);
        ASSERT_TRUE(keysSent);
        const bool taken = answeredTaken(connection);
        ASSERT_TRUE(finishesWithCodeZero(*player_, 10000));
        if (taken) {
            EXPECT_EQ(savedListLines(), QStringList{name});
        }
    }
}

// Escape as the first key closes the player while the engine it began to load at that key is
// still on its way: a start at that moment must not hand its file to the player that is going.
TEST_F(LaterStartsTest, AStartAsThePlayerClosesBecomesTheNextPlayerAndPlaysItsFile) {
    tone("next.wav", "30");
    writeList({});
    start();
    const QString window = mainWindow();
    ASSERT_FALSE(window.isEmpty());
    OpenWatch opens(mediaFolder().toStdString());
    press(window, "Escape");
    QProcess& next = laterStart({media("next.wav")});
    EXPECT_TRUE(finishesWithCodeZero(*player_, 10000));
    ASSERT_FALSE(waitForVisibleWindows(next, "Wavelark").isEmpty()) << "no player runs";
    EXPECT_EQ(next.state(), QProcess::Running);
    QElapsedTimer elapsed;
    elapsed.start();
    while (std::ranges::count(opens.take(), "next.wav") == 0 && elapsed.elapsed() < 10000) {
        QThread::msleep(100);
    }
    EXPECT_GT(std::ranges::count(opens.take(), "next.wav"), 0) << "next.wav did not play";
}

}  // namespace
