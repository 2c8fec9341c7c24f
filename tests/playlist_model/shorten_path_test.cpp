#include "playlist/shorten_path.h"

#include <gtest/gtest.h>

#include "tests/support/fakes.h"

namespace {
const FixedWidthMeasure kOnePixelPerByte(1);
constexpr const char* kRock = "/home/ann/Music/Rock/song.mp3";
}  // namespace

// Each budget admits one more candidate of the path's shortenings, from the whole path (29
// bytes) down to the bare name, which is returned even when it does not fit.
TEST(ShortenPath, TriesFolderEllipsesOneAtATimeThenTheBareName) {
    const struct {
        int budget;
        const char* expected;
    } cases[] = {
        {29, kRock},
        {28, "/.../ann/Music/Rock/song.mp3"},
        {27, "/.../Music/Rock/song.mp3"},
        {24, "/.../Music/Rock/song.mp3"},
        {23, "/.../Rock/song.mp3"},
        {18, "/.../Rock/song.mp3"},
        {17, "/.../song.mp3"},
        {13, "/.../song.mp3"},
        {12, ".../song.mp3"},
        {11, "song.mp3"},
        {3, "song.mp3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortenPath(kRock, c.budget, kOnePixelPerByte), c.expected) << c.budget;
    }
}

TEST(ShortenPath, LeavesPathsWithoutASlashAlone) {
    for (const char* path : {"song.mp3", "C:\\Music\\a.mp3", "a:b.mp3", ""}) {
        EXPECT_EQ(ShortenPath(path, 2, kOnePixelPerByte), path);
    }
}

TEST(ShortenPath, ShortensRootAndRelativeFolders) {
    const struct {
        const char* path;
        int budget;
        const char* expected;
    } cases[] = {
        {"/song.mp3", 5, "song.mp3"},    {"/song.mp3", 9, "/song.mp3"},
        {"Music/a.mp3", 9, ".../a.mp3"}, {"Music/a.mp3", 8, "a.mp3"},
        {"./a.mp3", 6, "a.mp3"},         {"/.hidden/b/c.mp3", 12, "/.../b/c.mp3"},
        {"/a//b.mp3", 8, "b.mp3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortenPath(c.path, c.budget, kOnePixelPerByte), c.expected) << c.path;
    }
}

TEST(ShortenPath, AnOrdinaryEntryNeedsOneMeasurement) {
    const FixedWidthMeasure measure(5);
    EXPECT_EQ(ShortenPath("/home/ann/Music/Rock/Another Song.mp3", kShortenBudget, measure),
              "Another Song.mp3");
    EXPECT_EQ(measure.measurements, 1);
}
