// The media device over the real libmpv, with null outputs, on files made for the test.
#include "playback/mpv_media_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "tests/engine/media_files.h"
#include "tests/support/descriptor_watch.h"
#include "tests/support/loopback_bait.h"
#include "tests/support/open_watch.h"

namespace {

using namespace std::chrono_literals;

constexpr double kTrackSeconds = 1.5;

class EngineTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { files_ = std::make_unique<MediaFiles>(); }
    static void TearDownTestSuite() { files_.reset(); }

    // A track of kTrackSeconds in the format of the name's extension, made when first asked for.
    static std::string media(const std::string& name) {
        const std::string path = files_->path(name);
        return std::filesystem::exists(path) ? path : files_->make(name, kTrackSeconds);
    }

protected:
    // Opens a file that must open.
    void open(const std::string& path) {
        device.SetFileName(path);
        device.Open();
    }

    // Lets wall time pass until done() holds; false when it has not within the timeout.
    static bool eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

    static std::unique_ptr<MediaFiles> files_;
    MpvMediaDevice device{MpvMediaDevice::Outputs{"null", "null"}};
};

std::unique_ptr<MediaFiles> EngineTest::files_;

class EveryFormat : public EngineTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryFormat, OpensStoppedAtTheStartWithItsLength) {
    open(media(GetParam()));
    EXPECT_EQ(device.Mode(), MediaDevice::kStopped);
    EXPECT_EQ(device.Position(), 0);
    EXPECT_NEAR(device.Length(), MediaFiles::durationMs(media(GetParam())), 50);
}

TEST_P(EveryFormat, PlaysToTheEndAndStartsAgainFromTheStart) {
    open(media(GetParam()));
    device.Play();
    EXPECT_EQ(device.Mode(), MediaDevice::kPlaying);
    ASSERT_TRUE(eventually([&] { return device.Mode() == MediaDevice::kStopped; }, 5s));
    EXPECT_EQ(device.Position(), device.Length());

    device.Play();
    EXPECT_EQ(device.Mode(), MediaDevice::kPlaying);
    EXPECT_LT(device.Position(), 500);
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormat,
                         ::testing::Values("tone.wav", "tone.mp3", "tone.au", "tone.snd",
                                           "tone.avi", "tone.mpg", "tone.wmv"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(name.find('.') + 1);
                         });

TEST_F(EngineTest, PositionAdvancesWhilePlayingAndHoldsWhilePaused) {
    open(media("tone.wav"));
    device.Play();
    ASSERT_TRUE(eventually([&] { return device.Position() >= 300; }, 3s));

    device.Pause();
    EXPECT_EQ(device.Mode(), MediaDevice::kPaused);
    const int paused = device.Position();
    std::this_thread::sleep_for(300ms);
    EXPECT_NEAR(device.Position(), paused, 30);
    EXPECT_LT(paused, device.Length());

    device.Pause();
    EXPECT_EQ(device.Mode(), MediaDevice::kPlaying);
    ASSERT_TRUE(eventually([&] { return device.Position() > paused + 100; }, 3s));
}

TEST_F(EngineTest, PauseWhileStoppedChangesNothing) {
    open(media("tone.wav"));
    device.Pause();
    EXPECT_EQ(device.Mode(), MediaDevice::kStopped);
}

TEST_F(EngineTest, SeekLeavesTheDeviceStoppedThereAndPlayGoesOnFromIt) {
    open(media("tone.mp3"));
    device.Play();
    device.SetPosition(1000);
    EXPECT_EQ(device.Mode(), MediaDevice::kStopped);
    EXPECT_NEAR(device.Position(), 1000, 100);
    std::this_thread::sleep_for(200ms);
    EXPECT_NEAR(device.Position(), 1000, 100);

    device.Play();
    ASSERT_TRUE(eventually([&] { return device.Position() > 1150; }, 3s));
}

TEST_F(EngineTest, SeekToTheLengthThenPlayStartsAgainFromTheStart) {
    open(media("tone.wav"));
    device.SetPosition(device.Length());
    EXPECT_EQ(device.Position(), device.Length());
    device.Play();
    EXPECT_EQ(device.Mode(), MediaDevice::kPlaying);
    EXPECT_LT(device.Position(), 500);
}

TEST_F(EngineTest, StopHoldsThePositionAndCloseLetsTheFileGo) {
    open(media("tone.wav"));
    device.Play();
    ASSERT_TRUE(eventually([&] { return device.Position() >= 200; }, 3s));
    device.Stop();
    EXPECT_EQ(device.Mode(), MediaDevice::kStopped);
    const int stopped = device.Position();
    std::this_thread::sleep_for(200ms);
    EXPECT_NEAR(device.Position(), stopped, 30);

    device.Close();
    EXPECT_EQ(device.Mode(), MediaDevice::kNotReady);
    EXPECT_THROW(device.Length(), MediaDeviceError);
}

TEST_F(EngineTest, WithNoFileOpenTheCommandsRaiseNoDeviceOpen) {
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"Play", [&] { device.Play(); }},     {"Pause", [&] { device.Pause(); }},
        {"Stop", [&] { device.Stop(); }},     {"SetPosition", [&] { device.SetPosition(0); }},
        {"Length", [&] { device.Length(); }},
    };
    for (const auto& [name, command] : commands) {
        try {
            command();
            ADD_FAILURE() << name << " did not raise";
        } catch (const MediaDeviceError& failure) {
            EXPECT_STREQ(failure.what(), "No MCI device open") << name;
        }
    }
    device.Close();
    EXPECT_EQ(device.Mode(), MediaDevice::kNotReady);
    EXPECT_EQ(device.Position(), 0);
}

struct Unopenable {
    const char* what;
    std::function<std::string(const MediaFiles&, const LoopbackBait&)> entry;
};

void PrintTo(const Unopenable& unopenable, std::ostream* out) {
    *out << unopenable.what;
}

class FilesThatFailToOpen : public EngineTest, public ::testing::WithParamInterface<Unopenable> {};

TEST_P(FilesThatFailToOpen, RaiseTheEnginesErrorAndLeaveTheDeviceClosed) {
    const LoopbackBait bait;
    open(media("tone.wav"));
    const std::string entry = GetParam().entry(*files_, bait);
    device.SetFileName(entry);

    const auto started = std::chrono::steady_clock::now();
    {
        const DescriptorWatch descriptors(::getpid());
        try {
            device.Open();
            FAIL() << GetParam().what << " opened";
        } catch (const MediaDeviceError& failure) {
            EXPECT_STRNE(failure.what(), "");
            EXPECT_STRNE(failure.what(), "No MCI device open");
        }
        // Nothing the entry names is fetched, now or later.
        std::this_thread::sleep_for(300ms);
        EXPECT_FALSE(descriptors.internetSockets().contains("udp:" + std::to_string(bait.port())))
            << "the engine took the bait's UDP port";
        // A FIFO or a device is not even opened.
        if (!std::filesystem::is_regular_file(entry)) {
            std::error_code ignored;
            EXPECT_FALSE(descriptors.named().contains(
                std::filesystem::weakly_canonical(entry, ignored).string()));
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 9s);
    EXPECT_EQ(device.Mode(), MediaDevice::kNotReady);
    EXPECT_THROW(device.Length(), MediaDeviceError);
    EXPECT_FALSE(bait.connected()) << "the engine connected to the bait";

    open(media("tone.wav"));
    EXPECT_EQ(device.Mode(), MediaDevice::kStopped);
}

// Binds a local socket at path and leaves its file there.
std::string localSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::close(fd);
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FilesThatFailToOpen,
    ::testing::Values(
        Unopenable{"Missing",
                   [](const MediaFiles& f, const LoopbackBait&) { return f.path("missing.mp3"); }},
        Unopenable{"Folder", [](const MediaFiles& f, const LoopbackBait&) { return f.folder(); }},
        Unopenable{"Empty", [](const MediaFiles& f,
                               const LoopbackBait&) { return f.write("empty.mp3", ""); }},
        Unopenable{"Garbage",
                   [](const MediaFiles& f, const LoopbackBait&) {
                       std::string bytes;
                       for (int i = 0; i < 65536; ++i) {
                           bytes.push_back(static_cast<char>((i * 7919 + i / 13) % 251));
                       }
                       return f.write("garbage.mp3", bytes);
                   }},
        Unopenable{"PlayList",
                   [](const MediaFiles& f, const LoopbackBait& bait) {
                       return f.write("list.m3u", "#EXTM3U\n" + EngineTest::media("tone.wav") +
                                                      "\nhttp://127.0.0.1:" +
                                                      std::to_string(bait.port()) + "/x.mp3\n");
                   }},
        // Texts that describe network streams, whatever the file is called.
        Unopenable{"Sdp", [](const MediaFiles& f,
                             const LoopbackBait& bait) { return f.write("sdp.mp3", bait.sdp()); }},
        Unopenable{"Hls", [](const MediaFiles& f,
                             const LoopbackBait& bait) { return f.write("hls.mp3", bait.hls()); }},
        // Entries that are not regular files.
        Unopenable{"Fifo",
                   [](const MediaFiles& f, const LoopbackBait&) {
                       const std::string pipe = f.path("pipe.mp3");
                       ::mkfifo(pipe.c_str(), 0600);
                       return pipe;
                   }},
        Unopenable{"Device",
                   [](const MediaFiles&, const LoopbackBait&) { return std::string("/dev/zero"); }},
        Unopenable{"LinkToDevice",
                   [](const MediaFiles& f, const LoopbackBait&) {
                       const std::string link = f.path("zero.mp3");
                       std::error_code ignored;
                       std::filesystem::create_symlink("/dev/zero", link, ignored);
                       return link;
                   }},
        Unopenable{"LocalSocket",
                   [](const MediaFiles& f, const LoopbackBait&) {
                       return localSocket(f.path("socket.mp3"));
                   }},
        Unopenable{"Url",
                   [](const MediaFiles&, const LoopbackBait& bait) {
                       return "http://127.0.0.1:" + std::to_string(bait.port()) + "/x.mp3";
                   }},
        Unopenable{"Protocol",
                   [](const MediaFiles&, const LoopbackBait&) {
                       return std::string("av://lavfi:sine=d=1");
                   }},
        Unopenable{"Option",
                   [](const MediaFiles&, const LoopbackBait&) { return std::string("--version"); }},
        Unopenable{"NoName", [](const MediaFiles&, const LoopbackBait&) { return std::string(); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(EngineTest, OpensNoFileBesideTheOnePlayed) {
    const struct {
        const char* played;
        std::vector<const char*> beside;
    } cases[] = {
        {"song.mp3", {"song.srt", "song.ass", "song.jpg", "cover.jpg", "folder.png", "song.mka"}},
        {"clip.avi", {"clip.srt", "clip.ass", "clip.en.srt", "clip.mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.played);
        const LoopbackBait bait;
        const MediaFiles folder;
        const std::string played = folder.make(c.played, 1);
        // Whatever the engine would read there could name a network stream.
        for (const char* name : c.beside) {
            folder.write(name, bait.sdp());
        }
        OpenWatch opens(folder.folder());
        const DescriptorWatch descriptors(::getpid());

        open(played);
        device.Play();
        ASSERT_TRUE(eventually([&] { return device.Mode() == MediaDevice::kStopped; }, 5s));
        device.Close();

        EXPECT_EQ(opens.take(), std::vector<std::string>{c.played});
        EXPECT_FALSE(opens.folderOpened()) << "the engine listed the folder";
        EXPECT_FALSE(descriptors.internetSockets().contains("udp:" + std::to_string(bait.port())));
    }
}

// The device's own video outputs, under a display: each one the engine tries and gives up must
// leave alone the descriptors it never opened, or the next connection made in the process lands
// on descriptor 0 and a later close cuts it.
TEST_F(EngineTest, DefaultVideoOutputsLeaveDescriptorZeroAlone) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X display (the test command runs under xvfb-run)";
    }
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(null, 0);
    ASSERT_EQ(::dup2(null, STDIN_FILENO), STDIN_FILENO);
    ::close(null);
    {
        MpvMediaDevice video(MpvMediaDevice::Outputs{.audio = "null", .video = ""});
        video.SetFileName(media("clip.avi"));
        video.Open();
        video.Play();
        EXPECT_TRUE(eventually([&] { return video.Position() > 0; }, 5s));
        video.Close();
    }
    std::error_code error;
    EXPECT_EQ(std::filesystem::read_symlink("/proc/self/fd/0", error), "/dev/null")
        << "descriptor 0 was closed or replaced";
}

// The names of this process's threads.
std::vector<std::string> threadNames() {
    std::vector<std::string> names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        names.push_back(name);
    }
    return names;
}

TEST_F(EngineTest, RunsNoScriptOfItsOwn) {
    open(media("tone.wav"));
    device.Play();
    for (const std::string& name : threadNames()) {
        EXPECT_EQ(name.find("script"), std::string::npos) << name;
    }
}

// The tags come from the file as the engine read it loading it, in the formats that keep them
// differently: ID3 frames and Vorbis comments.
TEST_F(EngineTest, TheOpenFilesTagsAreItsOwnAndGoWithIt) {
    const MediaTags tagged{.title = "A Song",
                           .artist = "The Band",
                           .album = "The Record",
                           .genre = "Jazz",
                           .trackNumber = 5};
    for (const char* name : {"tagged.mp3", "tagged.ogg"}) {
        SCOPED_TRACE(name);
        const std::string file = files_->tagged(
            media("plain.wav"), name,
            {"title=A Song", "artist=The Band", "album=The Record", "track=5/12", "genre=Jazz"});
        open(file);
        EXPECT_EQ(device.Tags(), tagged);
        device.Play();
        EXPECT_EQ(device.Tags(), tagged);
        device.Close();
        EXPECT_EQ(device.Tags(), MediaTags{});
    }
    open(media("plain.wav"));
    EXPECT_EQ(device.Tags(), MediaTags{}) << "a file without tags has none, not its name";
}

TEST_F(EngineTest, RelativeEntryIsFoundInTheSearchFolderThenTheWorkingDirectory) {
    const auto previous = std::filesystem::current_path();
    MediaFiles elsewhere;
    elsewhere.make("only-here.wav", 0.5);
    std::filesystem::current_path(elsewhere.folder());

    media("tone.wav");
    device.SetSearchFolder(files_->folder());
    device.SetFileName("tone.wav");
    EXPECT_NO_THROW(device.Open());
    EXPECT_NEAR(device.Length(), kTrackSeconds * 1000, 50);

    device.SetFileName("only-here.wav");
    EXPECT_NO_THROW(device.Open());
    EXPECT_NEAR(device.Length(), 500, 50);

    device.SetSearchFolder("");
    device.SetFileName("tone.wav");
    EXPECT_THROW(device.Open(), MediaDeviceError);
    std::filesystem::current_path(previous);
}

TEST_F(EngineTest, VolumeGainHoldsAcrossFiles) {
    device.setVolumeGain(0.125);
    EXPECT_NEAR(device.volumeGain(), 0.125, 1e-6);
    open(media("tone.wav"));
    device.Play();
    open(media("tone.mp3"));
    EXPECT_NEAR(device.volumeGain(), 0.125, 1e-6);
    device.setVolumeGain(50 * 256 / 65535.0);
    EXPECT_NEAR(device.volumeGain(), 50 * 256 / 65535.0, 1e-6);
}

}  // namespace
