#include "playlist/view_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"

namespace {

// Lines made from numbered names, counting every line made.
struct CountingLines {
    std::vector<std::string> entries;
    int made = 0;
    ViewLines lines{[this](int index) {
        ++made;
        return std::to_string(index + 1) + ". " + entries.at(static_cast<std::size_t>(index));
    }};

    explicit CountingLines(int count) {
        for (int i = 0; i < count; ++i) {
            entries.push_back("song" + std::to_string(i) + ".mp3");
        }
        lines.rebuild(count);
    }
};

}  // namespace

TEST(ViewLines, ARebuildMakesNoLineAndEachLineIsMadeOnceWhenFirstRead) {
    CountingLines f(100'000);
    EXPECT_EQ(f.lines.count(), 100'000);
    EXPECT_EQ(f.made, 0);
    EXPECT_EQ(f.lines.at(41'999), "42000. song41999.mp3");
    EXPECT_EQ(f.lines.text(41'999), "42000. song41999.mp3");
    EXPECT_EQ(f.made, 1);
    f.lines.rebuild(100'000);
    EXPECT_EQ(f.lines.at(41'999), "42000. song41999.mp3");
    EXPECT_EQ(f.made, 2);
}

TEST(ViewLines, ALineReadStaysValidWhileOthersAreMade) {
    CountingLines f(5'000);
    const std::string_view first = f.lines.at(0);
    for (int i = 1; i < f.lines.count(); ++i) {
        f.lines.at(i);
    }
    EXPECT_EQ(first, "1. song0.mp3");
}

TEST(ViewLines, ChangesMoveTheSelectionAsATextListDoes) {
    struct Case {
        int selected;
        int removed;
        int selectedAfter;
    };
    for (const Case& c : {Case{2, 2, ViewLines::kNone}, Case{3, 1, 2}, Case{1, 3, 1},
                          Case{2, -1, 2}, Case{2, 5, 2}}) {
        CountingLines f(5);
        f.lines.select(c.selected);
        const auto version = f.lines.version();
        f.lines.removeAt(c.removed);
        const bool removed = c.removed >= 0 && c.removed < 5;
        EXPECT_EQ(f.lines.count(), removed ? 4 : 5) << c.removed;
        EXPECT_EQ(f.lines.selection(), c.selectedAfter) << c.selected << " " << c.removed;
        EXPECT_EQ(f.lines.version() != version, removed) << c.removed;
    }
    CountingLines f(5);
    f.lines.select(3);
    const auto version = f.lines.version();
    f.lines.rebuild(5);
    EXPECT_FALSE(f.lines.hasSelection());
    EXPECT_NE(f.lines.version(), version);
    f.lines.select(5);
    EXPECT_FALSE(f.lines.hasSelection());
}

TEST(ViewLines, AfterARemovalLinesAreMadeFromTheEntriesAsTheyAreThen) {
    CountingLines f(3);
    EXPECT_EQ(f.lines.at(1), "2. song1.mp3");
    f.entries.erase(f.entries.begin());
    f.lines.removeAt(0);
    EXPECT_EQ(f.lines.at(1), "2. song2.mp3");
    f.lines.clear();
    EXPECT_TRUE(f.lines.empty());
}

TEST(ViewLines, ReadingOutsideTheLinesOrAFailedLineFailsAndIsTriedAgain) {
    CountingLines f(2);
    EXPECT_THROW(
        {
            try {
                f.lines.selectedText();
            } catch (const Failure& failure) {
                EXPECT_STREQ(failure.what(), "List index out of bounds (-1)");
                throw;
            }
        },
        Failure);
    EXPECT_THROW(f.lines.at(2), Failure);
    f.entries.pop_back();
    EXPECT_THROW(f.lines.at(1), std::out_of_range);
    f.entries.push_back("back.mp3");
    EXPECT_EQ(f.lines.at(1), "2. back.mp3");
}
