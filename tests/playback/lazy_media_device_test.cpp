// The player's media device before and after it has made the engine, on an engine of the test's:
// what it hands on, and how it gives up an engine that does not answer.
#include "playback/lazy_media_device.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Bounds of milliseconds, each of its own length, so that the line an overrun writes tells which
// bound the call had.
const EngineBounds kBounds{.make = std::chrono::milliseconds(150),
                           .load = std::chrono::milliseconds(200),
                           .stop = std::chrono::milliseconds(120),
                           .read = std::chrono::milliseconds(100),
                           .destroy = std::chrono::milliseconds(130)};

// Never returns, as an engine whose core is stuck.
void stallForEver() {
    // The mutex and the condition variable are locals of the stuck thread, so nothing else can
    // notify it or touch what it waits on, and the predicate sends a spurious wake-up back to
    // waiting. The thread that calls this is lost for the rest of the run, so a test must reach it
    // only on a thread that the device can leave behind.
    std::mutex mutex;
    std::condition_variable never;
    std::unique_lock lock(mutex);
    never.wait(lock, [] { return false; });
}

// An engine that records what it was handed; every file opens, 4 s long. It never returns from
// the call named stuckIn ("destroy" for its destructor).
class RecordingEngine : public EngineMediaDevice {
public:
    // What the device handed on is kept in public fields, which the tests read through the
    // fixture's engine pointer.
    bool automatic = false;
    std::string fileName;
    std::string searchFolder;
    double gain = 1.0;
    std::vector<std::string> opened;
    int mode = kNotReady;
    // Differs from a default MediaTags, so tags read from the engine can be told from the empty
    // ones the device answers with by itself.
    MediaTags tags{.title = "Tagged", .trackNumber = 5};
    std::string stuckIn;

    // The members are still alive while the destructor's body runs, so stuckIn can be read here
    // like in the other calls.
    ~RecordingEngine() override { stallIn("destroy"); }

    void SelectDeviceAutomatically() override { automatic = true; }
    void SetFileName(const std::string& name) override { fileName = name; }
    void SetSearchFolder(const std::string& folder) override { searchFolder = folder; }
    // Stalls before it records anything, as the other calls do, so a stuck call leaves the
    // recorded state as it was. The name is the one set last, and the list grows by one for each
    // file that opens.
    void Open() override {
        stallIn("Open");
        opened.push_back(fileName);
        mode = kStopped;
    }
    void Play() override {
        stallIn("Play");
        mode = kPlaying;
    }
    void Pause() override {
        stallIn("Pause");
        mode = kPaused;
    }
    void Stop() override {
        stallIn("Stop");
        mode = kStopped;
    }
    // The position is ignored: the tests only look at whether the call comes back, and Position
    // answers 1500 whatever was sought.
    void SetPosition(int) override {
        stallIn("SetPosition");
        mode = kStopped;
    }
    void Close() override {
        stallIn("Close");
        mode = kNotReady;
    }
    int Length() override {
        stallIn("Length");
        return 4000;
    }
    int Position() override {
        stallIn("Position");
        return 1500;
    }
    int Mode() override {
        stallIn("Mode");
        return mode;
    }
    MediaTags Tags() override {
        stallIn("Tags");
        return tags;
    }
    void setVolumeGain(double linearGain) override {
        stallIn("setVolumeGain");
        gain = linearGain;
    }
    double volumeGain() override {
        stallIn("volumeGain");
        return gain;
    }

private:
    // An empty stuckIn matches none of the call names, so a new engine answers everything until a
    // test names a call.
    void stallIn(const std::string& call) const {
        if (call == stuckIn) {
            stallForEver();
        }
    }
};

// A lazy device over engines that the test's factory makes, or fails to make, on demand.
struct LazyDeviceTest : testing::Test {
    std::vector<std::string> failures;  // the reasons the next makes fail for, in order
    bool nextMakeStalls = false;
    // Counts only the makes that gave an engine; one that stalls or throws is not in it.
    int made = 0;
    // The engine made last, owned by the device that asked for it. It is null until the first make
    // succeeds, which is why the tests assert on made before they follow it.
    RecordingEngine* engine = nullptr;
    std::thread::id madeOn;
    // Declared last, so that it is constructed after the members its factory uses and destroyed
    // before them.
    LazyMediaDevice device{factory(), kBounds};

    // Each make notes its thread first, then stalls, throws or gives an engine, in that order of
    // preference. The lambda captures the fixture, so a device built from it must not outlive the
    // test.
    LazyMediaDevice::EngineFactory factory() {
        return [this]() -> std::unique_ptr<EngineMediaDevice> {
            madeOn = std::this_thread::get_id();
            // The flag is cleared before the stall, since nothing after it runs. Only one make
            // hangs, and the next one, on another thread, goes through.
            if (std::exchange(nextMakeStalls, false)) {
                stallForEver();
            }
            if (!failures.empty()) {
                // A copy, because the erase below destroys the string that front() refers to.
                const std::string reason = failures.front();
                failures.erase(failures.begin());
                throw MediaDeviceError(reason);
            }
            // Counted before the local of the same name hides the counter.
            ++made;
            auto made = std::make_unique<RecordingEngine>();
            engine = made.get();
            return made;
        };
    }

    // Gives the reason an Open failed for, or an empty string when it succeeded. An exception of
    // another type passes through and fails the test.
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

// The calls that throw while no file is open. Close, Mode, Position and Tags are not among them,
// since they answer quietly in that state, as the test below checks first.
const std::vector<std::pair<const char*, Call>> kCallsThatNeedAFile = {
    {"Play", [](MediaDevice& d) { d.Play(); }},
    {"Pause", [](MediaDevice& d) { d.Pause(); }},
    {"Stop", [](MediaDevice& d) { d.Stop(); }},
    {"SetPosition", [](MediaDevice& d) { d.SetPosition(10); }},
    {"Length", [](MediaDevice& d) { d.Length(); }},
};

// The made count at the end covers every call above it: had one of them asked for an engine, the
// factory would have counted it. The gain of 0.25 therefore comes from the device's own memory.
TEST_F(LazyDeviceTest, UntilAFileIsOpenedNoEngineIsMadeAndTheDeviceAnswersAsOneWithNoFileOpen) {
    device.SelectDeviceAutomatically();
    device.SetFileName("/music/a.wav");
    device.SetSearchFolder("/lists");
    device.setVolumeGain(0.25);
    device.Close();
    EXPECT_EQ(device.Mode(), MediaDevice::kNotReady);
    EXPECT_EQ(device.Position(), 0);
    EXPECT_EQ(device.Tags(), MediaTags{});
    EXPECT_DOUBLE_EQ(device.volumeGain(), 0.25);
    for (const auto& [name, call] : kCallsThatNeedAFile) {
        try {
            call(device);
            // Records the failure without leaving the test, so the remaining calls are still
            // tried.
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
    // Stops the test here if no engine was made, as the lines below go through its pointer.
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
    EXPECT_EQ(device.Tags(), engine->tags);
    device.Close();
    // Closing the file leaves the engine in place: made stays at 1 and the pointer is still
    // followed below.
    EXPECT_EQ(device.Mode(), MediaDevice::kNotReady);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(engine->opened, (std::vector<std::string>{"/music/a.wav", "b.wav"}));
    EXPECT_EQ(engine->searchFolder, "/other");
    EXPECT_DOUBLE_EQ(device.volumeGain(), 0.5);
}

constexpr char kLoadFailure[] =
    "The media engine could not be loaded: libmpv.so.2: cannot open shared object file";

// The one queued reason is used up by the first Open. The second finds the queue empty and gets an
// engine, which opens the name set before the failure, so a failed Open does not lose it.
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

// The second prepare does not start another make, and neither does the one after the file is open,
// so the count stays at 1 throughout. The gain was set before the make and the file name after it,
// and both reach the engine.
TEST_F(LazyDeviceTest, AnEngineMadeAheadIsMadeOnAThreadOfItsOwnAndTheOpenTakesIt) {
    device.setVolumeGain(0.25);
    device.prepare();
    device.prepare();
    // Holds whether or not the other thread has finished, because an engine made ahead has no file
    // open yet.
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

// The failure happens on the other thread, where nobody could catch it, so it is kept and thrown
// by the next Open. That Open does not try again by itself: the queue is empty by then, and a new
// make would have succeeded.
TEST_F(LazyDeviceTest, AnEngineThatFailsWhileMadeAheadFailsTheNextOpenAsItWouldHave) {
    failures = {kLoadFailure};
    device.prepare();
    EXPECT_EQ(openFailure(), kLoadFailure);
    EXPECT_EQ(openFailure(), "");
    EXPECT_EQ(made, 1);
}

struct StuckCall {
    // The engine's call that never returns.
    const char* stuckIn;
    // The bound the device gives that call, in the line it writes.
    int boundMs;
    // Makes the device's call that reaches it, and checks what it answers when it does not fail.
    Call call;
    // Whether the device's call fails.
    bool fails;
};

// Open, Play and SetPosition have the load bound of 200 ms, Pause, Stop and Close the stop bound
// of 120, and the reads and the gain the read bound of 100. The first row has Open stuck in the
// engine's Close, as the device closes the engine's file before it opens another. The rows that do
// not fail answer with a stand-by value instead, such as 0 for the position.
const std::vector<StuckCall> kStuckCalls = {
    {"Close", 120, [](MediaDevice& d) { d.Open(); }, true},
    {"Open", 200, [](MediaDevice& d) { d.Open(); }, true},
    {"Play", 200, [](MediaDevice& d) { d.Play(); }, true},
    {"SetPosition", 200, [](MediaDevice& d) { d.SetPosition(10); }, true},
    {"Pause", 120, [](MediaDevice& d) { d.Pause(); }, true},
    {"Stop", 120, [](MediaDevice& d) { d.Stop(); }, true},
    {"Close", 120, [](MediaDevice& d) { d.Close(); }, true},
    {"Length", 100, [](MediaDevice& d) { d.Length(); }, true},
    {"Mode", 100, [](MediaDevice& d) { EXPECT_EQ(d.Mode(), MediaDevice::kStopped); }, false},
    {"Position", 100, [](MediaDevice& d) { EXPECT_EQ(d.Position(), 0); }, false},
    {"Tags", 100, [](MediaDevice& d) { EXPECT_EQ(d.Tags(), MediaTags{}); }, false},
    {"volumeGain", 100,
     [](MediaDevice& d) {
         // Call takes a plain MediaDevice, so the gain is reached by a cast, which throws
         // std::bad_cast if the device is not an EngineMediaDevice.
         EXPECT_DOUBLE_EQ(dynamic_cast<EngineMediaDevice&>(d).volumeGain(), 0.25)
             << "the gain last set";
     },
     false},
    {"setVolumeGain", 100,
     [](MediaDevice& d) { dynamic_cast<EngineMediaDevice&>(d).setVolumeGain(0.25); }, false},
};

// Each row gets a device of its own, is brought to a playing file and then stuck in one call. It
// checks the line written, whether the call failed, the state left behind and the engine made
// next.
TEST_F(LazyDeviceTest, AnEngineStuckInACallIsGivenUpWithinItsBoundAndTheNextOpenStartsAFreshOne) {
    for (const StuckCall& stuck : kStuckCalls) {
        SCOPED_TRACE(stuck.stuckIn);
        LazyMediaDevice lazy(factory(), kBounds);
        lazy.SelectDeviceAutomatically();
        lazy.SetSearchFolder("/lists");
        lazy.SetFileName("/music/a.wav");
        lazy.setVolumeGain(0.25);
        lazy.Open();
        lazy.Play();
        RecordingEngine* stuckEngine = engine;
        // Set only now, as the Open and Play above would otherwise hang in the rows that name
        // them.
        stuckEngine->stuckIn = stuck.stuckIn;

        testing::internal::CaptureStderr();
        bool failed = false;
        try {
            stuck.call(lazy);
        } catch (const MediaDeviceError& failure) {
            failed = true;
            EXPECT_STREQ(failure.what(), "The media engine did not answer");
        }
        // For the row {"Play", 200} the line reads "(Play) within 200 ms". The whole text is
        // compared, so a second line from the same call would fail too.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "wavelark: the media engine did not answer (" + std::string(stuck.stuckIn) +
                      ") within " + std::to_string(stuck.boundMs) + " ms; starting a new one\n");
        EXPECT_EQ(failed, stuck.fails);

        // Until the next Open the device has no file open, and leaves the stuck engine alone.
        EXPECT_EQ(lazy.Mode(), MediaDevice::kNotReady);
        // The stuck engine would answer 1500 here, so 0 shows that it was not asked.
        EXPECT_EQ(lazy.Position(), 0);
        lazy.Close();
        EXPECT_EQ(engine, stuckEngine);

        lazy.SetFileName("b.wav");
        lazy.Open();
        // Two engines have different addresses only while both exist, so this relies on the stuck
        // one not being freed before the new one is made.
        ASSERT_NE(engine, stuckEngine);
        EXPECT_TRUE(engine->automatic);
        EXPECT_EQ(engine->searchFolder, "/lists");
        // The fresh engine starts at a gain of 1.0, so 0.25 means the device handed its settings
        // on a second time.
        EXPECT_DOUBLE_EQ(engine->gain, 0.25);
        EXPECT_EQ(engine->opened, std::vector<std::string>{"b.wav"});
        lazy.Play();
        EXPECT_EQ(lazy.Mode(), MediaDevice::kPlaying);
    }
}

TEST_F(LazyDeviceTest,
       AnEngineThatDoesNotStartWithinItsBoundFailsTheOpenAndTheNextOpenMakesAnother) {
    // The make started by prepare takes the flag and hangs on its own thread, and the Open that
    // waits for it gives up after the 150 ms for making.
    nextMakeStalls = true;
    device.prepare();
    device.SetFileName("a.wav");
    testing::internal::CaptureStderr();
    EXPECT_EQ(openFailure(), "The media engine did not answer");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "wavelark: the media engine did not answer (start) within 150 ms; starting a new "
              "one\n");
    EXPECT_EQ(device.Mode(), MediaDevice::kNotReady);

    EXPECT_EQ(openFailure(), "");
    // The make that hung was not counted, so this 1 is the second attempt.
    ASSERT_EQ(made, 1);
    EXPECT_EQ(engine->opened, std::vector<std::string>{"a.wav"});
}

// The device is on the heap so that reset() runs its destructor between the start and the end of
// the capture.
TEST_F(LazyDeviceTest, AnEngineStuckAsItIsDestroyedIsLeftWithinTheDestroyBound) {
    auto closing = std::make_unique<LazyMediaDevice>(factory(), kBounds);
    closing->SetFileName("a.wav");
    closing->Open();
    // Set after the Open, since the factory fills in the engine pointer only then.
    engine->stuckIn = "destroy";
    testing::internal::CaptureStderr();
    closing.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "wavelark: the media engine did not close within 130 ms; leaving it\n");
}

}  // namespace
