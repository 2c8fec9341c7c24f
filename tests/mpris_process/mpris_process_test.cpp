// The real player under X on a session bus of the test's own, driven as the desktop's media
// controls drive it: with playerctl, D-Bus calls and the keyboard's media keys.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QUrl>
#include <functional>
#include <memory>

#include "tests/support/player_process_test.h"
#include "tests/support/private_bus.h"

namespace {

const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.wavelark");

class MprisProcessTest : public PlayerProcessTest {
protected:
    MprisProcessTest() : PlayerProcessTest({"state/wavelark", "media"}) {}

    void startBus() {
        bus_ = std::make_unique<PrivateBus>(sessionBusSocket());
        ASSERT_TRUE(bus_->isRunning()) << "dbus-daemon did not start";
    }

    // Runs a tool on the test's bus; its output, trimmed.
    QString run(const QString& program, const QStringList& arguments, bool* ok = nullptr) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", PrivateBus::addressOf(sessionBusSocket()));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        const bool done =
            process.waitForFinished(20000) && process.exitStatus() == 0 && process.exitCode() == 0;
        if (ok != nullptr) {
            *ok = done;
        }
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    QString playerctl(const QStringList& arguments) {
        return run("playerctl", QStringList{"--player=wavelark"} + arguments);
    }

    // Whether condition holds within the time, looked at every 100 ms.
    static bool eventually(const std::function<bool()>& condition, int timeoutMs = 8000) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!condition()) {
            if (elapsed.elapsed() > timeoutMs) {
                return false;
            }
            QThread::msleep(100);
        }
        return true;
    }

    bool statusBecomes(const QString& status) {
        return eventually([&] { return playerctl({"status"}) == status; });
    }
    bool urlBecomes(const QString& file) {
        const QString url = QString::fromLatin1(QUrl::fromLocalFile(file).toEncoded());
        return eventually([&] { return playerctl({"metadata", "xesam:url"}) == url; });
    }

    QString tone(const QString& name, const QString& seconds = QStringLiteral("20")) {
        const QString file = QDir(path("media")).filePath(name);
        bool ok = false;
        run("sox", {"-n", "-r", "44100", "-c", "2", file, "synth", seconds, "sine", "440"}, &ok);
        EXPECT_TRUE(ok) << "sox did not make " << name.toStdString();
        return file;
    }

    std::unique_ptr<PrivateBus> bus_;
};

TEST_F(MprisProcessTest, TheDesktopsMediaControlsAndMediaKeysDriveThePlayer) {
    const QString one = tone("one.wav");
    const QString two = tone("two.wav");
    startBus();
    QProcess& player = startPlayer();
    const QStringList windows = waitForVisibleWindows(player, "Wavelark");
    ASSERT_FALSE(windows.isEmpty()) << "the main window did not show";
    ASSERT_TRUE(eventually([&] { return run("playerctl", {"--list-all"}) == "wavelark"; }))
        << "the player is not on the bus";
    EXPECT_EQ(playerctl({"status"}), "Stopped");

    playerctl({"open", QUrl::fromLocalFile(one).toString()});
    EXPECT_TRUE(statusBecomes("Playing"));
    EXPECT_TRUE(urlBecomes(one));
    const double started = playerctl({"position"}).toDouble();
    QThread::msleep(1200);
    EXPECT_GT(playerctl({"position"}).toDouble(), started + 0.5) << "the position stands still";

    playerctl({"play-pause"});
    EXPECT_TRUE(statusBecomes("Paused"));
    playerctl({"play-pause"});
    EXPECT_TRUE(statusBecomes("Playing"));

    playerctl({"open", QUrl::fromLocalFile(two).toString()});
    EXPECT_TRUE(urlBecomes(two));
    playerctl({"previous"});
    EXPECT_TRUE(urlBecomes(one));
    playerctl({"next"});
    EXPECT_TRUE(urlBecomes(two));

    playerctl({"volume", "1.0"});
    EXPECT_TRUE(eventually([&] { return playerctl({"volume"}).toDouble() == 1.0; }));

    // The playlist view has the focus from the start.
    ASSERT_TRUE(pressKeys(windows.first(), {"XF86AudioPause"}));
    EXPECT_TRUE(statusBecomes("Paused")) << "the media key did not pause";

    playerctl({"stop"});
    EXPECT_TRUE(statusBecomes("Stopped"));

    bool ok = false;
    run("dbus-send",
        {"--session", "--print-reply", "--dest=" + kServiceName, "/org/mpris/MediaPlayer2",
         "org.mpris.MediaPlayer2.Quit"},
        &ok);
    EXPECT_TRUE(ok) << "Quit had no answer";
    EXPECT_TRUE(finishesWithCodeZero(player, 10000));
    QFile list(path("state/wavelark/List.wl"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), (one + "\r\n" + two + "\r\n").toLocal8Bit());
}

// The desktop's controls in a loop that does not wait for answers, as a stuck key of a desktop
// widget sends them: the opens of a burst do not queue up, and it ends where single calls end.
TEST_F(MprisProcessTest, BurstsOfCallsSentWithoutWaitingEndAsSingleCallsDo) {
    QStringList files;
    for (const char* name : {"1.wav", "2.wav", "3.wav", "4.wav", "5.wav", "6.wav", "7.wav"}) {
        files << tone(name);
    }
    startBus();
    QProcess& player = startPlayer();
    ASSERT_FALSE(waitForVisibleWindows(player, "Wavelark").isEmpty())
        << "the main window did not show";
    ASSERT_TRUE(eventually([&] { return run("playerctl", {"--list-all"}) == "wavelark"; }))
        << "the player is not on the bus";
    QDBusConnection bus =
        QDBusConnection::connectToBus(PrivateBus::addressOf(sessionBusSocket()), "burst");
    ASSERT_TRUE(bus.isConnected());
    const auto call = [&](const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            kServiceName, "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Player", method);
        message.setArguments(arguments);
        return message;
    };
    // The answer to a property read sent after the burst, which the player reads only once it
    // has taken every call before it. It comes well within the bound, while the thousand opens
    // of a burst taken one by one would take fifteen seconds or more; the benchmark measures it.
    const auto playingUrl = [&] {
        QDBusMessage read = QDBusMessage::createMethodCall(
            kServiceName, "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties", "Get");
        read.setArguments({"org.mpris.MediaPlayer2.Player", "Metadata"});
        const QDBusMessage reply = bus.call(read, QDBus::Block, 5000);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        const QVariantMap metadata = qdbus_cast<QVariantMap>(
            reply.arguments().value(0).value<QDBusVariant>().variant().value<QDBusArgument>());
        return metadata.value("xesam:url").toString();
    };
    const auto urlOf = [](const QString& file) {
        return QString::fromLatin1(QUrl::fromLocalFile(file).toEncoded());
    };

    for (const QString& file : files) {
        ASSERT_TRUE(bus.send(call("OpenUri", {QUrl::fromLocalFile(file).toString()})));
    }
    // The names are looked at away from the window's thread, so the last one plays soon after
    // the calls are answered, not necessarily by the first read.
    EXPECT_TRUE(eventually([&] { return playingUrl() == urlOf(files.last()); }))
        << "the last file opened does not play";
    EXPECT_EQ(playerctl({"status"}), "Playing");

    // From line 7 of 7, a thousand steps forward end on line (6 + 1000) % 7 + 1 = 6.
    for (int press = 0; press < 1000; ++press) {
        ASSERT_TRUE(bus.send(call("Next")));
    }
    EXPECT_EQ(playingUrl(), urlOf(files[5]));
    EXPECT_EQ(playerctl({"status"}), "Playing");
    QDBusConnection::disconnectFromBus("burst");

    EXPECT_TRUE(pressKeys(waitForVisibleWindows(player, "Wavelark").value(0), {"Escape"}));
    EXPECT_TRUE(finishesWithCodeZero(player, 10000));
    QFile list(path("state/wavelark/List.wl"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), (files.join("\r\n") + "\r\n").toLocal8Bit())
        << "the opened files are not appended in their order";
}

// A desktop's widget reads the tags ffmpeg wrote into the file, and over the advance to the next
// line it never sees the player stopped.
TEST_F(MprisProcessTest, WidgetsReadTheFilesTagsAndSeeNoStopBetweenTracks) {
    const QString tagged = QDir(path("media")).filePath("tagged.mp3");
    bool made = false;
    run("ffmpeg",
        {"-nostdin", "-y", "-i", tone("in.wav", "3"), "-metadata", "title=Tagged Title",
         "-metadata", "artist=Some Artist", "-metadata", "album=Some Album", "-metadata",
         "track=5/9", "-metadata", "genre=Ambient", tagged},
        &made);
    ASSERT_TRUE(made) << "ffmpeg did not tag the file";
    const QString next = tone("next.wav", "1");
    startBus();
    QDBusConnection bus = QDBusConnection::connectToBus(bus_->address(), "widget");
    ASSERT_TRUE(bus.isConnected());
    QProcess& player = startPlayer({.arguments = {tagged, next}});
    ASSERT_TRUE(eventually([&] {
        return bus.interface()->isServiceRegistered(kServiceName).value();
    })) << "the player is not on the bus";

    EXPECT_TRUE(eventually([&] { return playerctl({"metadata", "title"}) == "Tagged Title"; }));
    EXPECT_EQ(playerctl({"metadata", "artist"}), "Some Artist");
    EXPECT_EQ(playerctl({"metadata", "album"}), "Some Album");
    EXPECT_EQ(playerctl({"metadata", "xesam:trackNumber"}), "5");
    EXPECT_EQ(playerctl({"metadata", "xesam:genre"}), "Ambient");

    const auto read = [&](const QString& name) {
        QDBusMessage get = QDBusMessage::createMethodCall(kServiceName, "/org/mpris/MediaPlayer2",
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << QStringLiteral("org.mpris.MediaPlayer2.Player") << name;
        return bus.call(get, QDBus::Block, 5000)
            .arguments()
            .value(0)
            .value<QDBusVariant>()
            .variant();
    };
    const auto title = [&] {
        return qdbus_cast<QVariantMap>(read("Metadata").value<QDBusArgument>())
            .value("xesam:title")
            .toString();
    };
    // Read as often as a widget could, from the first track to the second.
    QStringList seen;
    QElapsedTimer elapsed;
    elapsed.start();
    while (title() != QStringLiteral("next.wav") && elapsed.elapsed() < 10000) {
        const QString status = read("PlaybackStatus").toString();
        if (seen.isEmpty() || seen.last() != status) {
            seen << status;
        }
        QThread::msleep(10);
    }
    EXPECT_EQ(title(), "next.wav") << "the second line did not start";
    EXPECT_EQ(seen.join(", ").toStdString(), "Playing");
    // The last line has none after it to wait for.
    EXPECT_TRUE(statusBecomes("Stopped"));

    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    EXPECT_TRUE(finishesWithCodeZero(player, 5000));
    QDBusConnection::disconnectFromBus("widget");
}

// The name is held as a player on its way out still holds it; the new one takes it once it is free.
TEST_F(MprisProcessTest, WithNoBusOrTheNameTakenThePlayerRunsAsBeforeAndSaysNothing) {
    for (const bool busRuns : {false, true}) {
        SCOPED_TRACE(busRuns ? "the name taken" : "no bus");
        QDBusConnection holder(QString{});
        if (busRuns) {
            startBus();
            holder =
                QDBusConnection::connectToBus(PrivateBus::addressOf(sessionBusSocket()), "holder");
            ASSERT_TRUE(holder.registerService(kServiceName));
        }
        QProcess& player = startPlayer({.prepare = [](QProcess& process) {
            process.setProcessChannelMode(QProcess::SeparateChannels);
        }});
        const QStringList windows = waitForVisibleWindows(player, "Wavelark");
        ASSERT_FALSE(windows.isEmpty()) << "the main window did not show";
        QThread::msleep(500);
        EXPECT_EQ(player.state(), QProcess::Running);
        if (busRuns) {
            EXPECT_EQ(holder.interface()->serviceOwner(kServiceName).value(), holder.baseService());
            ASSERT_TRUE(holder.unregisterService(kServiceName));
            EXPECT_TRUE(eventually([&] {
                return holder.interface()->servicePid(kServiceName).value() == player.processId();
            })) << "the player did not take the name once it was free";
            EXPECT_EQ(playerctl({"status"}), "Stopped");
        }
        EXPECT_TRUE(pressKeys(windows.first(), {"Escape"}));
        EXPECT_TRUE(finishesWithCodeZero(player, 10000));
        EXPECT_EQ(player.readAllStandardError(), QByteArray());
        if (busRuns) {
            QDBusConnection::disconnectFromBus("holder");
            bus_.reset();
        }
    }
}

}  // namespace

// The window's thread answers the bus while /proc, thousands of folders, is read for media files;
// a file given after the folder comes after its files and plays once they are in.
TEST_F(MprisProcessTest, WhileAFolderIsReadTheBusIsAnsweredAndTheOrderKept) {
    const QString after = tone("after.wav");
    startBus();
    QDBusConnection bus =
        QDBusConnection::connectToBus(bus_->address(), QStringLiteral("expansion-test"));
    ASSERT_TRUE(bus.isConnected());
    QProcess& player = startPlayer({.arguments = {"/proc", after}});
    ASSERT_TRUE(eventually([&] {
        return bus.interface()->isServiceRegistered(kServiceName).value();
    })) << "the player is not on the bus";

    QElapsedTimer elapsed;
    elapsed.start();
    qint64 longest = 0;
    QString status;
    while (status != QStringLiteral("Playing") && elapsed.elapsed() < 30000) {
        QDBusMessage get = QDBusMessage::createMethodCall(kServiceName, "/org/mpris/MediaPlayer2",
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << QStringLiteral("org.mpris.MediaPlayer2.Player") << QStringLiteral("PlaybackStatus");
        QElapsedTimer call;
        call.start();
        const QDBusMessage reply = bus.call(get, QDBus::Block, 5000);
        longest = std::max(longest, call.elapsed());
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        status = reply.arguments().value(0).value<QDBusVariant>().variant().toString();
        QThread::msleep(20);
    }
    EXPECT_EQ(status, "Playing") << "the file after the folder did not play";
    std::printf("longest bus call while /proc was read: %lld ms\n",
                static_cast<long long>(longest));
    // Far below the seconds the reading takes; the goal of 250 ms is the benchmark's to show.
    EXPECT_LT(longest, 1000);
    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    ASSERT_TRUE(finishesWithCodeZero(player, 5000));
    QFile list(path("state/wavelark/List.wl"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(list.readAll().endsWith(QFile::encodeName(after) + "\r\n"));
    QDBusConnection::disconnectFromBus(QStringLiteral("expansion-test"));
}

// Closing while a folder is read waits for it no longer than a bound: the list is saved with the
// entries it held and what the folders gave in that time (/proc leads to the whole tree, through
// the links to other processes' folders).
TEST_F(MprisProcessTest, ClosingWhileAFolderIsReadSavesTheListWithinABound) {
    const QString kept = tone("kept.wav");
    QFile list(path("state/wavelark/List.wl"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(QFile::encodeName(kept) + "\r\n");
    list.close();
    QProcess& player = startPlayer({.busAddress = QString(), .arguments = {"/proc", "/"}});
    ASSERT_FALSE(waitForVisibleWindows(player, "Wavelark").isEmpty());
    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    ASSERT_TRUE(finishesWithCodeZero(player, 5000));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(list.readAll().startsWith(QFile::encodeName(kept) + "\r\n"));
}
