// The real player under X takes files from its arguments and from later starts: it appends them,
// plays the first, and keeps their bytes.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/open_watch.h"
#include "tests/support/playing_process_test.h"

namespace {

using Names = std::vector<std::string>;

class ArgumentsProcessTest : public PlayingProcessTest {
protected:
    void SetUp() override {
        PlayingProcessTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(elsewhere()));
    }

    // A folder beside the media folder.
    QString elsewhere(const QString& name = {}) const {
        return name.isEmpty() ? path("elsewhere") : QDir(path("elsewhere")).filePath(name);
    }

    // Starts the player with arguments in a working folder.
    QProcess& startIn(const QString& folder, const QStringList& arguments,
                      const QStringList& launcher = {}) {
        return startPlayer(
            {.launcher = launcher, .arguments = arguments, .prepare = [folder](QProcess& player) {
                 player.setWorkingDirectory(folder);
             }});
    }

    // Waits until the watch has seen name opened.
    static bool waitForOpen(OpenWatch& watch, const std::string& name, int timeoutMs = 10000) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (std::ranges::count(watch.take(), name) == 0 && elapsed.elapsed() < timeoutMs) {
            QThread::msleep(100);
        }
        return std::ranges::count(watch.take(), name) > 0;
    }

    // The automatic playlist once it holds what is expected, which the player writes within
    // about two seconds of a change; what it holds otherwise.
    QByteArray waitForList(const QByteArray& expected) const {
        QElapsedTimer elapsed;
        elapsed.start();
        QByteArray list;
        do {
            QFile file(path("state/wavelark/List.wl"));
            list = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            if (list == expected) {
                break;
            }
            QThread::msleep(200);
        } while (elapsed.elapsed() < 8000);
        return list;
    }
};

QByteArray listOf(const QStringList& paths) {
    QByteArray list;
    for (const QString& entry : paths) {
        list += QFile::encodeName(entry) + "\r\n";
    }
    return list;
}

TEST_F(ArgumentsProcessTest, ArgumentsPlayTheFirstAndALaterStartHandsItsFilesToThePlayer) {
    tone("a.wav", "30");
    tone("b.wav", "30");
    ASSERT_TRUE(run(
        "sox", {"-n", "-r", "44100", "-c", "2", elsewhere("c.wav"), "synth", "30", "sine", "330"}));
    OpenWatch mediaOpens(mediaFolder().toStdString());
    OpenWatch otherOpens(elsewhere().toStdString());

    player_ = &startIn(mediaFolder(), {"a.wav", "b.wav"});
    ASSERT_FALSE(mainWindow().isEmpty()) << "the main window did not show";
    EXPECT_TRUE(waitForOpen(mediaOpens, "a.wav")) << "a.wav did not play";
    EXPECT_EQ(mediaOpens.take(), (Names{"a.wav"}));
    EXPECT_EQ(waitForList(listOf({media("a.wav"), media("b.wav")})),
              listOf({media("a.wav"), media("b.wav")}));

    QElapsedTimer elapsed;
    elapsed.start();
    QProcess& second = startIn(elsewhere(), {"c.wav"});
    EXPECT_TRUE(finishesWithCodeZero(second, 5000));
    EXPECT_LT(elapsed.elapsed(), 3000);
    EXPECT_TRUE(waitForOpen(otherOpens, "c.wav")) << "c.wav did not play";
    EXPECT_EQ(mediaOpens.take(), (Names{"a.wav"}));
    const QByteArray all = listOf({media("a.wav"), media("b.wav"), elsewhere("c.wav")});
    EXPECT_EQ(waitForList(all), all);
    EXPECT_EQ(player_->state(), QProcess::Running);
}

TEST_F(ArgumentsProcessTest, ANameThatIsNotUtf8ReachesTheRunningPlayerIntact) {
    tone("first.wav", "30");
    tone("latin.wav", "30");
    const QByteArray latin1 = "caf\xE9 %41 au lait.wav";
    ASSERT_EQ(::rename(QFile::encodeName(media("latin.wav")).constData(),
                       (QFile::encodeName(mediaFolder()) + "/" + latin1).constData()),
              0);
    OpenWatch opens(mediaFolder().toStdString());
    player_ = &startIn(mediaFolder(), {"first.wav"});
    ASSERT_TRUE(waitForOpen(opens, "first.wav"));

    // Qt's processes take arguments as text: the shell gives the player the bytes themselves.
    QProcess& second = startIn(
        mediaFolder(), {}, {"sh", "-c", R"sh(exec "$0" "$(printf 'caf\351 %%41 au lait.wav')")sh"});
    EXPECT_TRUE(finishesWithCodeZero(second, 5000));
    EXPECT_TRUE(waitForOpen(opens, latin1.toStdString())) << "the Latin-1 name did not play";
    const QByteArray expected = QFile::encodeName(media("first.wav")) + "\r\n" +
                                QFile::encodeName(mediaFolder()) + "/" + latin1 + "\r\n";
    EXPECT_EQ(waitForList(expected), expected);
}

TEST_F(ArgumentsProcessTest, AFolderGivesItsMediaFilesAndANameWithADashComesAfterTheEndOfOptions) {
    ASSERT_TRUE(QDir().mkpath(media("album/disc 2")));
    tone("album/b.wav", "30");
    tone("album/A.wav", "30");
    tone("album/disc 2/c.wav", "1");
    QFile text(media("album/notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    tone("-dash.wav", "1");
    OpenWatch album(media("album").toStdString());

    player_ = &startIn(mediaFolder(), {"album", "--", "-dash.wav"});
    EXPECT_TRUE(waitForOpen(album, "A.wav")) << "the folder's first file did not play";
    const QByteArray expected = listOf({media("album/A.wav"), media("album/b.wav"),
                                        media("album/disc 2/c.wav"), media("-dash.wav")});
    EXPECT_EQ(waitForList(expected), expected);
}

// Qt would take "-platform offscreen" as its own and show no window on the display.
TEST_F(ArgumentsProcessTest, QtReadsNoneOfTheArguments) {
    player_ = &startIn(mediaFolder(), {"--", "-platform", "offscreen"});
    EXPECT_FALSE(mainWindow().isEmpty()) << "the main window did not show on the display";
    const QByteArray expected = listOf({media("-platform"), media("offscreen")});
    EXPECT_EQ(waitForList(expected), expected);
}

// More names than one request line holds arrive whole and in order, and the first plays.
TEST_F(ArgumentsProcessTest, ALaterStartWithMoreNamesThanOneRequestHoldsHandsThemAllOver) {
    tone("first.wav", "30");
    player_ = &startIn(mediaFolder(), {});
    ASSERT_FALSE(mainWindow().isEmpty());

    OpenWatch opens(mediaFolder().toStdString());
    QStringList names{media("first.wav")};
    // Each name takes six bytes a character in the request: three lines of 1 MiB.
    const QString stem = QString(40, QChar(0xE9));
    for (int i = 0; i < 12000; ++i) {
        names << QStringLiteral("/nowhere/%1 %2.wav").arg(stem).arg(i);
    }
    QProcess& second = startIn(mediaFolder(), names);
    EXPECT_TRUE(finishesWithCodeZero(second, 10000));
    EXPECT_TRUE(waitForOpen(opens, "first.wav")) << "the first name did not play";
    const QByteArray expected = listOf(names);
    EXPECT_EQ(waitForList(expected), expected);
}

// A player that has stopped reading, here one held by SIGSTOP, does not keep a later start from
// ending; it ends saying that its names were not taken.
TEST_F(ArgumentsProcessTest, ALaterStartFailsInTimeWhenThePlayerStopsTakingItsNames) {
    player_ = &startIn(mediaFolder(), {});
    ASSERT_FALSE(mainWindow().isEmpty());
    ::kill(static_cast<pid_t>(player_->processId()), SIGSTOP);

    QStringList names;
    for (int i = 0; i < 12000; ++i) {
        names << QStringLiteral("/nowhere/%1 %2.wav").arg(QString(40, QChar(0xE9))).arg(i);
    }
    QProcess& second = startPlayer({.arguments = names, .prepare = [](QProcess& process) {
                                        process.setProcessChannelMode(QProcess::SeparateChannels);
                                    }});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);
    const QByteArray said = second.readAllStandardError();
    EXPECT_TRUE(said.startsWith("wavelark: ")) << said.toStdString();
    EXPECT_EQ(said.count('\n'), 1) << said.toStdString();

    ::kill(static_cast<pid_t>(player_->processId()), SIGCONT);
    EXPECT_FALSE(mainWindow().isEmpty());
    EXPECT_EQ(player_->state(), QProcess::Running);
}

}  // namespace
