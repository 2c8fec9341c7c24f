// The real player under X meets entries that would make its engine use the network, read the
// files beside the media, or hang on something that is not a file. Each entry is followed by a
// tone: the entry fails or plays, the skip moves on to the tone, and the engine has opened no
// socket and no file but the ones played.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/descriptor_watch.h"
#include "tests/support/loopback_bait.h"
#include "tests/support/open_watch.h"
#include "tests/support/playing_process_test.h"

namespace {

using Names = std::vector<std::string>;

class HostileMediaProcessTest;

struct HostileEntry {
    const char* what;
    // Puts what the case needs into the media folder; returns the playlist entry.
    std::function<QString(HostileMediaProcessTest&, const LoopbackBait&)> prepare;
    // The media folder's files the player opens, in order.
    Names opened;
};

void PrintTo(const HostileEntry& entry, std::ostream* out) {
    *out << entry.what;
}

class HostileMediaProcessTest : public PlayingProcessTest,
                                public testing::WithParamInterface<HostileEntry> {
public:
    QString write(const QString& name, const std::string& text) {
        QFile file(media(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        return name;
    }
    QString fifo(const QString& name) {
        ::mkfifo(QFile::encodeName(media(name)).constData(), 0600);
        return name;
    }
    // A real song with a file beside it that holds an SDP text.
    QString songBeside(const QString& name, const LoopbackBait& bait) {
        write(name, bait.sdp());
        tone("song.mp3", "1");
        return "song.mp3";
    }
};

TEST_P(HostileMediaProcessTest, TheSkipMovesOnAndTheEngineOpensNothingElse) {
    const LoopbackBait bait;
    const QString entry = GetParam().prepare(*this, bait);
    tone("after.wav", "1");
    writeList({entry, "after.wav"});
    // What the entry stands for once links are followed, as the player's descriptors name it.
    std::error_code ignored;
    const std::string target =
        std::filesystem::weakly_canonical(listed(entry).toStdString(), ignored).string();

    OpenWatch opens(mediaFolder().toStdString());
    start();
    const DescriptorWatch descriptors(static_cast<pid_t>(player_->processId()));
    const QString window = mainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not show";
    press(window, "Home");
    press(window, "Return");

    QElapsedTimer elapsed;
    elapsed.start();
    while (std::ranges::count(opens.take(), "after.wav") == 0 && elapsed.elapsed() < 10000) {
        QThread::msleep(100);
    }
    EXPECT_EQ(opens.take(), GetParam().opened);
    EXPECT_FALSE(opens.folderOpened()) << "the media folder was listed";
    EXPECT_EQ(descriptors.internetSockets(), std::set<std::string>{});
    EXPECT_FALSE(bait.connected()) << "the player connected to the bait";
    if (!std::filesystem::is_regular_file(target)) {
        EXPECT_FALSE(descriptors.named().contains(target)) << "the player opened " << target;
    }

    press(window, "Escape");
    EXPECT_TRUE(finishesWithCodeZero(*player_, 10000));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, HostileMediaProcessTest,
    testing::Values(HostileEntry{"SdpAsASong",
                                 [](HostileMediaProcessTest& test, const LoopbackBait& bait) {
                                     return test.write("a.mp3", bait.sdp());
                                 },
                                 {"a.mp3", "after.wav"}},
                    HostileEntry{"HlsAsASong",
                                 [](HostileMediaProcessTest& test, const LoopbackBait& bait) {
                                     return test.write("a.mp3", bait.hls());
                                 },
                                 {"a.mp3", "after.wav"}},
                    HostileEntry{"SdpAsCoverArt",
                                 [](HostileMediaProcessTest& test, const LoopbackBait& bait) {
                                     return test.songBeside("cover.jpg", bait);
                                 },
                                 {"song.mp3", "after.wav"}},
                    HostileEntry{"SdpAsSubtitles",
                                 [](HostileMediaProcessTest& test, const LoopbackBait& bait) {
                                     return test.songBeside("song.srt", bait);
                                 },
                                 {"song.mp3", "after.wav"}},
                    HostileEntry{"Fifo",
                                 [](HostileMediaProcessTest& test, const LoopbackBait&) {
                                     return test.fifo("pipe.mp3");
                                 },
                                 {"after.wav"}},
                    HostileEntry{"Device",
                                 [](HostileMediaProcessTest&, const LoopbackBait&) {
                                     return QString("/dev/zero");
                                 },
                                 {"after.wav"}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
