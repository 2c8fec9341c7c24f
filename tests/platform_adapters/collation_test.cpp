#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/qt_collation.h"

namespace {
std::vector<std::string_view> sorted(const std::vector<std::string_view>& texts) {
    std::vector<std::string_view> result;
    for (const std::size_t index : QtCollation().sortedOrder(texts)) {
        result.push_back(texts[index]);
    }
    return result;
}
}  // namespace

// Run under the C locales as well as a real one.
TEST(QtCollation, SortsAlphabeticallyIgnoringCase) {
    EXPECT_EQ(sorted({"/d/b.mp3", "/d/C.mp3", "/d/a.mp3"}),
              (std::vector<std::string_view>{"/d/a.mp3", "/d/b.mp3", "/d/C.mp3"}));
    EXPECT_EQ(sorted({"b", "C", "a", "B2"}), (std::vector<std::string_view>{"a", "b", "B2", "C"}));
}

TEST(QtCollation, PlacesAccentedLettersWithTheirBaseLetter) {
    EXPECT_EQ(sorted({"f.mp3", "\xc3\xa9t\xc3\xa9.mp3", "e.mp3"}),
              (std::vector<std::string_view>{"e.mp3", "\xc3\xa9t\xc3\xa9.mp3", "f.mp3"}));
}

TEST(QtCollation, KeepsEveryEntryEvenWhenItIsNotText) {
    const std::vector<std::string_view> texts = {"\xff", "a", std::string_view("\0b", 2), ""};
    EXPECT_EQ(sorted(texts).size(), texts.size());
}
