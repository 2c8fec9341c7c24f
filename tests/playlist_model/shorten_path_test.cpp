#include "playlist/shorten_path.h"

#include <gtest/gtest.h>

#include "tests/support/fakes.h"
#include "tests/support/pass_by_pass_shorten.h"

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

namespace {

// Widths in fractions of a pixel that differ from byte to byte, so that where a candidate's
// pixels are rounded matters.
class UnevenMeasure : public TextMeasure {
public:
    std::int64_t advance(std::string_view text) const override {
        std::int64_t units = 0;
        for (const char c : text) {
            units += 20 + (static_cast<unsigned char>(c) * 37) % 90;
        }
        return units;
    }
};

}  // namespace

// The whole rule, quirks included: a folder part that begins with "." loses four bytes to the
// cut as if they were "...", a folder named "..." looks like a cut, empty folders count.
TEST(ShortenPath, AgreesWithThePassByPassRuleAtEveryBudget) {
    const UnevenMeasure measure;
    const char* const paths[] = {
        kRock,
        "/a.mp3",
        "/",
        "a/",
        "/a/b/",
        "//",
        "/a//b///c.mp3",
        "Music/Rock/a.mp3",
        "./a/b.mp3",
        "../../up/b.mp3",
        "/.a/b/c/d.mp3",
        "/.a/b.mp3",
        "/.config/x/y.mp3",
        ".ab/c/d.mp3",
        "/.../a.mp3",
        ".../a.mp3",
        "/.../.../x/a.mp3",
        "/..../a/b.mp3",
        "/a/.../b/.c/d.mp3",
        "C:\\Music\\a/b.mp3",
        "/m/caf\xC3\xA9/\xFF\xFE/na\xCC\x88me.mp3",
        "/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/b",
    };
    for (const char* path : paths) {
        for (int budget = 0; budget <= 80; ++budget) {
            ASSERT_EQ(ShortenPath(path, budget, measure), passByPassShorten(path, budget, measure))
                << path << " at " << budget;
        }
    }
}

// The cut takes a leading "." for the "..." of an earlier cut and removes four bytes: a folder
// of three bytes that begins with "." goes with the slash after it, and the next folder with it.
TEST(ShortenPath, AFolderPartBeginningWithADotLosesFourBytesToTheFirstCut) {
    class NarrowDots : public TextMeasure {
    public:
        std::int64_t advance(std::string_view text) const override {
            std::int64_t units = 0;
            for (const char c : text) {
                units += c == '.' ? kUnitsPerPixel / 4 : kUnitsPerPixel;
            }
            return units;
        }
    };
    EXPECT_EQ(ShortenPath("/.ab/c/d/e.mp3", 12, NarrowDots()), "/.../d/e.mp3");
}

// An entry of many folders ending in a short name is cut folder by folder; its bytes are measured
// a few times each (with the few bytes of an ellipsis for every cut), not once for every folder
// that comes before them.
TEST(ShortenPath, MeasuresADeepEntryInTimeLinearInItsLength) {
    std::string path;
    for (int i = 0; i < 20'000; ++i) {
        path += "/a";
    }
    path += "/b";
    const FixedWidthMeasure measure(1);
    EXPECT_EQ(ShortenPath(path, kShortenBudget, measure), "/.../a/a/a/a/a/a/a/a/a/b");
    EXPECT_LT(measure.measuredBytes, 5 * path.size());
}
