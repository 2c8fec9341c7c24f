// The engine library as the player loads it: the built one, and ones that cannot be loaded.
#include "playback/engine_library.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/engine/media_files.h"

namespace {

using namespace std::chrono_literals;

std::string failureOf(EngineLibrary& library) {
    try {
        library.createDevice();
    } catch (const MediaDeviceError& failure) {
        return failure.what();
    }
    return "";
}

TEST(EngineLibrary, TheBuiltLibraryMakesADeviceThatPlaysAndRaisesTheEnginesFailures) {
    const MediaFiles media;
    EngineLibrary library(ENGINE_LIBRARY);
    const std::unique_ptr<EngineMediaDevice> device = library.createDevice();

    // A failure raised inside the library is the player's own type.
    device->SetFileName(media.write("noise.wav", std::string(4096, 'Z')));
    EXPECT_THROW(device->Open(), MediaDeviceError);
    EXPECT_EQ(device->Mode(), MediaDevice::kNotReady);

    device->setVolumeGain(0.5);
    EXPECT_NEAR(device->volumeGain(), 0.5, 1e-6);
    device->SetFileName(media.make("tone.wav", 1.0));
    device->Open();
    EXPECT_NEAR(device->Length(), 1000, 50);
    device->Play();
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (device->Position() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_GT(device->Position(), 0);
    EXPECT_EQ(device->Mode(), MediaDevice::kPlaying);
}

struct UnloadableLibrary {
    const char* what;
    // Returns the library's file name, made in folder when the case needs a file.
    std::string (*prepare)(const MediaFiles& folder);
    const char* reason;
};

void PrintTo(const UnloadableLibrary& library, std::ostream* out) {
    *out << library.what;
}

class UnloadableLibraries : public testing::TestWithParam<UnloadableLibrary> {};

TEST_P(UnloadableLibraries, EveryDeviceFailsWithTheLoadersReasonAndTheLibraryIsTriedOnce) {
    const MediaFiles folder;
    const std::string fileName = GetParam().prepare(folder);
    EngineLibrary library(fileName);
    const std::string failure = failureOf(library);
    EXPECT_TRUE(failure.starts_with("The media engine could not be loaded: ")) << failure;
    EXPECT_NE(failure.find(GetParam().reason), std::string::npos) << failure;

    // Even once a loadable library stands in its place.
    if (fileName.starts_with('/')) {
        std::filesystem::copy_file(ENGINE_LIBRARY, fileName,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_EQ(failureOf(library), failure);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnloadableLibraries,
    testing::Values(UnloadableLibrary{"Missing",
                                      [](const MediaFiles& folder) {
                                          return folder.path("libengine.so");
                                      },
                                      "cannot open shared object file"},
                    UnloadableLibrary{"NotALibrary",
                                      [](const MediaFiles& folder) {
                                          return folder.write("libengine.so", "not a library\n");
                                      },
                                      "libengine.so"},
                    UnloadableLibrary{"WithoutTheEntryPoint",
                                      [](const MediaFiles&) { return std::string("libm.so.6"); },
                                      "wavelark_create_media_device"},
                    UnloadableLibrary{"WithAReferenceNothingDefines",
                                      [](const MediaFiles& folder) {
                                          const std::string copy = folder.path("libengine.so");
                                          std::filesystem::copy_file(UNBOUND_ENGINE_LIBRARY, copy);
                                          return copy;
                                      },
                                      "wavelark_function_nothing_defines"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
