#include "playlist/text_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"

namespace {
TextList listOf(std::initializer_list<std::string_view> texts) {
    TextList list;
    for (const auto text : texts) {
        list.append(text);
    }
    return list;
}
}  // namespace

TEST(TextList, KeepsEveryByteOfItsTexts) {
    const std::string binary("a\0b\xff\xfe", 5);
    TextList list = listOf({binary, "", "x"});
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.text(0), binary);
    EXPECT_EQ(list.text(1), "");
    EXPECT_EQ(list.text(2), "x");
}

TEST(TextList, ReadingOutsideTheListFailsWithTheIndex) {
    TextList list = listOf({"a"});
    EXPECT_THROW(
        {
            try {
                list.text(-1);
            } catch (const Failure& failure) {
                EXPECT_STREQ(failure.what(), "List index out of bounds (-1)");
                throw;
            }
        },
        Failure);
    EXPECT_THROW(list.text(1), Failure);
    EXPECT_THROW(list.selectedText(), Failure);
}

TEST(TextList, RemovingTheSelectedTextLeavesNoSelection) {
    TextList list = listOf({"a", "b", "c"});
    list.select(1);
    list.removeAt(1);
    EXPECT_EQ(list.selection(), TextList::kNone);
    EXPECT_EQ(list.text(1), "c");
}

TEST(TextList, RemovingAboveTheSelectionKeepsTheSelectedText) {
    TextList list = listOf({"a", "b", "c"});
    list.select(2);
    list.removeAt(0);
    EXPECT_EQ(list.selectedText(), "c");
}

TEST(TextList, RemovingOutsideTheListChangesNothing) {
    TextList list = listOf({"a"});
    const auto version = list.version();
    list.removeAt(-1);
    list.removeAt(1);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.version(), version);
}

TEST(TextList, SelectingOutsideTheListLeavesNoSelection) {
    TextList list = listOf({"a", "b"});
    list.select(1);
    list.select(2);
    EXPECT_EQ(list.selection(), TextList::kNone);
    list.select(0);
    list.clear();
    EXPECT_EQ(list.selection(), TextList::kNone);
}

TEST(TextList, ReorderKeepsTheSelectedIndexNotTheText) {
    TextList list = listOf({"b", "c", "a"});
    list.select(0);
    list.reorder({2, 0, 1});
    EXPECT_EQ(list.text(0), "a");
    EXPECT_EQ(list.text(2), "c");
    EXPECT_EQ(list.selection(), 0);
}

TEST(TextList, RemoveIfKeepsTheSelectionOnItsTextOrDropsIt) {
    TextList list = listOf({"#a", "b", "#c", "d"});
    list.select(3);
    list.removeIf([](std::string_view text) { return text.starts_with('#'); });
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.text(0), "b");
    EXPECT_EQ(list.selectedText(), "d");
    list.select(0);
    list.removeIf([](std::string_view text) { return text == "b"; });
    EXPECT_EQ(list.selection(), TextList::kNone);
    EXPECT_EQ(list.text(0), "d");
}

TEST(TextList, AGrowingListKeepsEveryTextWhereverItsBytesMoved) {
    TextList list;
    std::vector<std::string> texts;
    for (int i = 0; i < 20'000; ++i) {
        texts.push_back(i % 7 == 0 ? std::string() : std::string(1 + i % 300, char('a' + i % 26)));
        list.append(texts.back());
    }
    list.removeAt(3);
    texts.erase(texts.begin() + 3);
    list.removeIf([](std::string_view text) { return text.size() == 5; });
    std::erase_if(texts, [](const std::string& text) { return text.size() == 5; });
    ASSERT_EQ(list.count(), static_cast<int>(texts.size()));
    for (int i = 0; i < list.count(); ++i) {
        ASSERT_EQ(list.at(i), texts[static_cast<std::size_t>(i)]) << i;
    }
}

TEST(TextList, AListOfEmptyTextsHoldsNoBytesAndStillChanges) {
    TextList list = listOf({"", "", ""});
    list.removeAt(1);
    list.reorder({1, 0});
    list.removeIf([](std::string_view) { return false; });
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.text(0), "");
    list.clear();
    list.append("after");
    EXPECT_EQ(list.text(0), "after");
}
