// The real player on a machine without a sound device: its engine looks for a sound output once,
// and plays every later track into the silent output it found.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <string>

#include "tests/support/open_watch.h"
#include "tests/support/playing_process_test.h"
#include "tests/support/private_sound_server.h"

namespace {

class NoSoundDeviceTest : public PlayingProcessTest {
protected:
    // The sound library's complaints the player has printed so far, one a line.
    qsizetype soundLibraryComplaints() {
        QFile errors(path("errors"));
        return errors.open(QIODevice::ReadOnly) ? errors.readAll().count("ALSA lib") : 0;
    }
};

TEST_F(NoSoundDeviceTest, TheEngineLooksForASoundOutputOnceAndNotAtEveryTrack) {
    for (const QString name : {"1.wav", "2.wav", "3.wav"}) {
        tone(name, "0.5");
    }
    writeList({"1.wav", "2.wav", "3.wav"});
    // A sound library that knows no device at all, and no sound server in the runtime folder.
    QFile noDevices(path("asound.conf"));
    ASSERT_TRUE(noDevices.open(QIODevice::WriteOnly));
    noDevices.close();
    OpenWatch opens(mediaFolder().toStdString());
    start({.prepare = [this](QProcess& player) {
        QProcessEnvironment environment = player.processEnvironment();
        for (const QString& name : PrivateSoundServer::kServerVariables) {
            environment.remove(name);
        }
        environment.insert("ALSA_CONFIG_PATH", path("asound.conf"));
        player.setProcessEnvironment(environment);
        player.setProcessChannelMode(QProcess::SeparateChannels);
        player.setStandardErrorFile(path("errors"));
    }});
    const QString window = mainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not show";
    ASSERT_TRUE(pressKeys(window, {"Home", "Return"}));

    // A track is opened once the one before it has been opened and played: each count below
    // holds everything its opening printed.
    qsizetype afterFirst = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    std::vector<std::string> opened;
    while ((opened = opens.take()).size() < 3 && elapsed.elapsed() < 15000) {
        if (opened.size() == 2 && afterFirst == 0) {
            afterFirst = soundLibraryComplaints();
        }
        QThread::msleep(50);
    }
    ASSERT_EQ(opened, (std::vector<std::string>{"1.wav", "2.wav", "3.wav"}));
    EXPECT_GT(afterFirst, 0) << "the engine did not look for a sound output";
    EXPECT_EQ(soundLibraryComplaints(), afterFirst) << "a later track looked for one again";
    EXPECT_EQ(player_->state(), QProcess::Running);
}

}  // namespace
