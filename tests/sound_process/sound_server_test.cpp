// The real player plays into a sound server of the test's own: PipeWire with its PulseAudio
// service, which sees the streams under the player's name and records them on a null sink.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <memory>

#include "tests/support/playing_process_test.h"
#include "tests/support/private_bus.h"
#include "tests/support/private_sound_server.h"

namespace {

class SoundServerTest : public PlayingProcessTest {
protected:
    void SetUp() override {
        PlayingProcessTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        bus_ = std::make_unique<PrivateBus>(sessionBusSocket());
        ASSERT_TRUE(bus_->isRunning());
        server_ =
            std::make_unique<PrivateSoundServer>(path("runtime"), path("sound"), bus_->address());
        if (!server_->start()) {
            GTEST_SKIP() << "PipeWire could not start";
        }
    }

    void TearDown() override {
        PlayingProcessTest::TearDown();
        server_.reset();
    }

    // Starts the player on the server, with the extra variables, and plays the list's first line.
    void play(const QStringList& entries, const QMap<QString, QString>& variables = {}) {
        writeList(entries);
        start({.prepare = [&variables](QProcess& player) {
            QProcessEnvironment environment = player.processEnvironment();
            for (const QString& name : PrivateSoundServer::kServerVariables) {
                environment.remove(name);
            }
            for (auto variable = variables.begin(); variable != variables.end(); ++variable) {
                environment.insert(variable.key(), variable.value());
            }
            player.setProcessEnvironment(environment);
        }});
        const QString window = mainWindow();
        ASSERT_FALSE(window.isEmpty()) << "the main window did not show";
        ASSERT_TRUE(pressKeys(window, {"Home", "Return"}));
    }

    // The one stream the server has, once it is named mediaName; the stream as it is when it has
    // not been within 8 s, empty when there is none.
    QMap<QString, QString> playingStream(const QString& mediaName) {
        QElapsedTimer elapsed;
        elapsed.start();
        QVector<QMap<QString, QString>> streams;
        while (((streams = server_->streams()).isEmpty() ||
                streams.first().value("media.name") != mediaName) &&
               elapsed.elapsed() < 8000) {
            QThread::msleep(100);
        }
        EXPECT_LE(streams.size(), 1);
        return streams.isEmpty() ? QMap<QString, QString>() : streams.first();
    }

    std::unique_ptr<PrivateBus> bus_;
    std::unique_ptr<PrivateSoundServer> server_;
};

struct ClientLibrary {
    const char* name;
    // What the player is given to reach the server through it.
    QMap<QString, QString> variables;
};

void PrintTo(const ClientLibrary& library, std::ostream* out) {
    *out << library.name;
}

class StreamNames : public SoundServerTest, public testing::WithParamInterface<ClientLibrary> {};

TEST_P(StreamNames, AreTheFilesUnderTheApplicationWavelarkWithItsIcon) {
    tone("a440.wav", "10");
    play({"a440.wav"}, GetParam().variables);

    const QMap<QString, QString> stream = playingStream("a440.wav");
    ASSERT_FALSE(stream.isEmpty()) << "the server has no stream";
    EXPECT_EQ(stream.value("application.name"), "Wavelark");
    EXPECT_EQ(stream.value("media.name"), "a440.wav");
    EXPECT_EQ(stream.value("application.icon_name"), "wavelark");
    // The stream's own icon, where it has one, is the application's.
    EXPECT_EQ(stream.value("media.icon_name", "wavelark"), "wavelark");
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, StreamNames,
    testing::Values(ClientLibrary{"PipeWire", {}},
                    // With no PipeWire socket to reach, the engine speaks to the PulseAudio
                    // service.
                    ClientLibrary{"PulseAudio", {{"PIPEWIRE_REMOTE", "wavelark-no-such-server"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundServerTest, TheVideoWindowIsTitledAfterTheFileAndWavelark) {
    ASSERT_TRUE(run("ffmpeg", {"-nostdin", "-y", "-f", "lavfi", "-i",
                               "testsrc=size=160x120:rate=25", "-f", "lavfi", "-i", "sine", "-t",
                               "10", "-c:v", "mpeg4", "-c:a", "libmp3lame", media("clip.avi")}));
    play({"clip.avi"});

    QByteArray title;
    QElapsedTimer elapsed;
    elapsed.start();
    while (!title.contains("\"clip.avi - Wavelark\"") && elapsed.elapsed() < 8000) {
        QThread::msleep(100);
        QStringList windows = visibleWindowsOf(*player_);
        windows.removeAll(mainWindow());
        if (!windows.isEmpty()) {
            run("xprop", {"-id", windows.first(), "_NET_WM_NAME"}, &title);
        }
    }
    EXPECT_TRUE(title.contains("\"clip.avi - Wavelark\"")) << title.toStdString();
}

TEST_F(SoundServerTest, TheSoundComesBackByItselfWhenTheServerReturns) {
    tone("a440.wav", "30");
    play({"a440.wav"});
    ASSERT_TRUE(server_->hearsSound(8000)) << "the track was not heard";

    // As an upgrade does: the server goes away while the track plays, and comes back.
    server_->stop();
    ASSERT_TRUE(server_->start());
    EXPECT_TRUE(server_->hearsSound(8000)) << "the track stayed silent";
    EXPECT_EQ(player_->state(), QProcess::Running);
}

}  // namespace
