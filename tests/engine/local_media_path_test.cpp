#include "playback/local_media_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

TEST(LocalMediaPath, OnlyARegularFileOrALinkToOneCountsAsARegularFile) {
    namespace fs = std::filesystem;
    MediaFiles files;
    const std::string song = files.write("song.mp3", "x");
    fs::create_symlink(song, files.path("link.mp3"));
    fs::create_symlink("/dev/zero", files.path("zero.mp3"));
    fs::create_symlink(files.path("gone.mp3"), files.path("dangling.mp3"));
    ::mkfifo(files.path("pipe.mp3").c_str(), 0600);
    const struct {
        std::string path;
        bool regular;
    } cases[] = {
        {song, true},
        {files.path("link.mp3"), true},
        {files.folder(), false},
        {files.path("pipe.mp3"), false},
        {"/dev/zero", false},
        {files.path("zero.mp3"), false},
        {files.path("dangling.mp3"), false},
        {files.path("missing.mp3"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isRegularFile(c.path), c.regular) << c.path;
    }
}

}  // namespace
