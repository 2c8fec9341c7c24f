// The player's media device before and after it has made the engine, on an engine of the test's.
#include "playback/lazy_media_device.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// An engine that records what it was handed; every file opens, 4 s long.
class RecordingEngine : public EngineMediaDevice {
public:
    bool automatic = false;
    std::string fileName;
    std::string searchFolder;
    double gain = 1.0;
    std::vector<std::string> opened;
    int mode = kNotReady;

    void SelectDeviceAutomatically() override { automatic = true; }
    void SetFileName(const std::string& name) override { fileName = name; }
    void SetSearchFolder(const std::string& folder) override { searchFolder = folder; }
    void Open() override {
        opened.push_back(fileName);
        mode = kStopped;
    }
    void Play() override { mode = kPlaying; }
    void Pause() override { mode = kPaused; }
    void Stop() override { mode = kStopped; }
    void SetPosition(int) override { mode = kStopped; }
    void Close() override { mode = kNotReady; }
    int Length() override { return 4000; }
    int Position() override { return 1500; }
    int Mode() override { return mode; }
    void setVolumeGain(double linearGain) override { gain = linearGain; }
    double volumeGain() override { return gain; }
};

// A lazy device over engines that the test's factory makes, or fails to make, on demand.
struct LazyDeviceTest : testing::Test {
    std::vector<std::string> failures;  // the reasons the next makes fail for, in order
    int made = 0;
    RecordingEngine* engine = nullptr;
    std::thread::id madeOn;
    LazyMediaDevice device{[this]() -> std::unique_ptr<EngineMediaDevice> {
        madeOn = std::this_thread::get_id();
        if (!failures.empty()) {
            const std::string reason = failures.front();
            failures.erase(failures.begin());
            throw MediaDeviceError(reason);
        }
        ++made;
        auto made = std::make_unique<RecordingEngine>();
        engine = made.get();
        return made;
    }};

    std::string openFailure() {
        try {
            device.Open();
        } catch (const MediaDeviceError& failure) {
            return failure.what();
        }
        return "";
    }
};

using Call = std::function<void(MediaDevice&)>;

const std::vector<std::pair<const char*, Call>> kCallsThatNeedAFile = {
    {"Play", [](MediaDevice& d) { d.Play(); }},
    {"Pause", [](MediaDevice& d) { d.Pause(); }},
    {"Stop", [](MediaDevice& d) { d.Stop(); }},
    {"SetPosition", [](MediaDevice& d) { d.SetPosition(10); }},
    {"Length", [](MediaDevice& d) { d.Length(); }},
};

TEST_F(LazyDeviceTest, UntilAFileIsOpenedNoEngineIsMadeAndTheDeviceAnswersAsOneWithNoFileOpen) {
    device.SelectDeviceAutomatically();
    device.SetFileName("/music/a.wav");
    device.SetSearchFolder("/lists");
    device.setVolumeGain(0.25);
    device.Close();
    EXPECT_EQ(device.Mode(), MediaDevice::kNotReady);
    EXPECT_EQ(device.Position(), 0);
    EXPECT_DOUBLE_EQ(device.volumeGain(), 0.25);
    for (const auto& [name, call] : kCallsThatNeedAFile) {
        try {
            call(device);
            ADD_FAILURE() << name << " did not fail";
        } catch (const MediaDeviceError& failure) {
            EXPECT_STREQ(failure.what(), "No MCI device open") << name;
        }
    }
    EXPECT_EQ(made, 0);
}

TEST_F(LazyDeviceTest, TheFirstOpenMakesTheEngineOnceAndHandsOnWhatWasSetBefore) {
    EXPECT_DOUBLE_EQ(device.volumeGain(), 1.0) << "the engine's own full volume";
    device.SelectDeviceAutomatically();
    device.SetSearchFolder("/lists");
    device.SetFileName("/music/a.wav");
    device.setVolumeGain(0.25);
    device.Open();
    ASSERT_EQ(made, 1);
    EXPECT_TRUE(engine->automatic);
    EXPECT_EQ(engine->searchFolder, "/lists");
    EXPECT_DOUBLE_EQ(engine->gain, 0.25);
    EXPECT_EQ(engine->opened, std::vector<std::string>{"/music/a.wav"});

    // From then on every call goes to the engine.
    device.SetFileName("b.wav");
    device.SetSearchFolder("/other");
    device.setVolumeGain(0.5);
    device.Open();
    device.Play();
    EXPECT_EQ(device.Mode(), MediaDevice::kPlaying);
    EXPECT_EQ(device.Position(), 1500);
    EXPECT_EQ(device.Length(), 4000);
    device.Close();
    EXPECT_EQ(device.Mode(), MediaDevice::kNotReady);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(engine->opened, (std::vector<std::string>{"/music/a.wav", "b.wav"}));
    EXPECT_EQ(engine->searchFolder, "/other");
    EXPECT_DOUBLE_EQ(device.volumeGain(), 0.5);
}

constexpr char kLoadFailure[] =
    "The media engine could not be loaded: libmpv.so.2: cannot open shared object file";

TEST_F(LazyDeviceTest, AnEngineThatCannotBeMadeFailsThatOpenWithItsReasonAndTheNextOpenTriesAgain) {
    failures = {kLoadFailure};
    device.SetFileName("a.wav");
    EXPECT_EQ(openFailure(), kLoadFailure);
    EXPECT_EQ(device.Mode(), MediaDevice::kNotReady);
    EXPECT_EQ(device.Position(), 0);

    EXPECT_EQ(openFailure(), "");
    ASSERT_EQ(made, 1);
    EXPECT_EQ(engine->opened, std::vector<std::string>{"a.wav"});
}

TEST_F(LazyDeviceTest, AnEngineMadeAheadIsMadeOnAThreadOfItsOwnAndTheOpenTakesIt) {
    device.setVolumeGain(0.25);
    device.prepare();
    device.prepare();
    EXPECT_EQ(device.Mode(), MediaDevice::kNotReady);
    device.SetFileName("a.wav");
    device.Open();
    ASSERT_EQ(made, 1);
    EXPECT_NE(madeOn, std::this_thread::get_id());
    EXPECT_DOUBLE_EQ(engine->gain, 0.25);
    EXPECT_EQ(engine->opened, std::vector<std::string>{"a.wav"});
    device.prepare();
    device.Open();
    EXPECT_EQ(made, 1);
}

TEST_F(LazyDeviceTest, AnEngineThatFailsWhileMadeAheadFailsTheNextOpenAsItWouldHave) {
    failures = {kLoadFailure};
    device.prepare();
    EXPECT_EQ(openFailure(), kLoadFailure);
    EXPECT_EQ(openFailure(), "");
    EXPECT_EQ(madeOn, std::this_thread::get_id()) << "the next try waits for no thread";
    EXPECT_EQ(made, 1);
}

}  // namespace
