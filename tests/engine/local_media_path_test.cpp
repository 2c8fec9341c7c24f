#include "playback/local_media_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/media_files.h"

namespace {

TEST(LocalMediaPath, EveryEntryBecomesAnAbsolutePathAndKeepsItsText) {
    const std::string cwd = std::filesystem::current_path().string();
    const struct {
        const char* entry;
        std::string expected;
    } cases[] = {
        {"/music/a.mp3", "/music/a.mp3"},
        {"a.mp3", cwd + "/a.mp3"},
        {"http://host/a.mp3", cwd + "/http://host/a.mp3"},
        {"av://lavfi:sine", cwd + "/av://lavfi:sine"},
        {"-", cwd + "/-"},
        {"--version", cwd + "/--version"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(localMediaPath(c.entry, ""), c.expected) << c.entry;
        EXPECT_EQ(localMediaPath(c.entry, "/no/such/folder"), c.expected) << c.entry;
    }
}

TEST(LocalMediaPath, RelativeEntryPrefersTheSearchFolderWhenTheFileIsThere) {
    MediaFiles files;
    files.write("song.mp3", "x");
    EXPECT_EQ(localMediaPath("song.mp3", files.folder()), files.folder() + "/song.mp3");
    EXPECT_EQ(localMediaPath("other.mp3", files.folder()),
              std::filesystem::current_path().string() + "/other.mp3");
}

}  // namespace
