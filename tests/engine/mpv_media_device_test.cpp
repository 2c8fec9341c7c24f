// The media device over the real libmpv, with null outputs, on files made for the test.
#include "playback/mpv_media_device.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "tests/engine/media_files.h"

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

// Accepts connections on 127.0.0.1:port and counts them, while it lives.
class Listener {
public:
    explicit Listener(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int yes = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        listening_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                     ::listen(fd_, 4) == 0;
    }
    ~Listener() { ::close(fd_); }
    bool listening() const { return listening_; }
    // Whether anything has connected.
    bool connected() const {
        pollfd ready{fd_, POLLIN, 0};
        return ::poll(&ready, 1, 0) > 0;
    }

private:
    int fd_;
    bool listening_ = false;
};

struct Unopenable {
    const char* what;
    std::function<std::string(const MediaFiles&)> entry;
};

void PrintTo(const Unopenable& unopenable, std::ostream* out) {
    *out << unopenable.what;
}

class FilesThatFailToOpen : public EngineTest, public ::testing::WithParamInterface<Unopenable> {};

TEST_P(FilesThatFailToOpen, RaiseTheEnginesErrorAndLeaveTheDeviceClosed) {
    Listener listener(9);
    open(media("tone.wav"));
    device.SetFileName(GetParam().entry(*files_));

    const auto started = std::chrono::steady_clock::now();
    try {
        device.Open();
        FAIL() << GetParam().what << " opened";
    } catch (const MediaDeviceError& failure) {
        EXPECT_STRNE(failure.what(), "");
        EXPECT_STRNE(failure.what(), "No MCI device open");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 9s);
    EXPECT_EQ(device.Mode(), MediaDevice::kNotReady);
    EXPECT_THROW(device.Length(), MediaDeviceError);

    // Nothing the entry names is fetched, now or later.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(device.Mode(), MediaDevice::kNotReady);
    if (listener.listening()) {
        EXPECT_FALSE(listener.connected());
    }

    open(media("tone.wav"));
    EXPECT_EQ(device.Mode(), MediaDevice::kStopped);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FilesThatFailToOpen,
    ::testing::Values(
        Unopenable{"Missing", [](const MediaFiles& f) { return f.path("missing.mp3"); }},
        Unopenable{"Folder", [](const MediaFiles& f) { return f.folder(); }},
        Unopenable{"Empty", [](const MediaFiles& f) { return f.write("empty.mp3", ""); }},
        Unopenable{"Garbage",
                   [](const MediaFiles& f) {
                       std::string bytes;
                       for (int i = 0; i < 65536; ++i) {
                           bytes.push_back(static_cast<char>((i * 7919 + i / 13) % 251));
                       }
                       return f.write("garbage.mp3", bytes);
                   }},
        Unopenable{"PlayList",
                   [](const MediaFiles& f) {
                       return f.write("list.m3u", "#EXTM3U\n" + EngineTest::media("tone.wav") +
                                                      "\nhttp://127.0.0.1:9/x.mp3\n");
                   }},
        Unopenable{"NeverLoads",  // a pipe nobody writes to: the bounded wait gives up
                   [](const MediaFiles& f) {
                       const std::string pipe = f.path("pipe.mp3");
                       ::mkfifo(pipe.c_str(), 0600);
                       return pipe;
                   }},
        Unopenable{"Url",
                   [](const MediaFiles&) { return std::string("http://127.0.0.1:9/x.mp3"); }},
        Unopenable{"Protocol",
                   [](const MediaFiles&) { return std::string("av://lavfi:sine=d=1"); }},
        Unopenable{"Option", [](const MediaFiles&) { return std::string("--version"); }},
        Unopenable{"NoName", [](const MediaFiles&) { return std::string(); }}),
    [](const auto& info) { return std::string(info.param.what); });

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
