#include "ui/number_text.h"

#include <gtest/gtest.h>

#include "platform/failure.h"

TEST(NumberText, ParsesDecimalNumbersTruncatingTowardZero) {
    const struct {
        const char* text;
        long long value;
    } cases[] = {{"0", 0}, {"12", 12}, {"3.9", 3}, {"-2.5", -2}, {"1e3", 1000}, {"+7", 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(number_text::parse(c.text), c.value) << c.text;
    }
}

TEST(NumberText, ParsingEmptyOrNonNumericTextFails) {
    for (const char* text :
         {"", " ", "abc", "1a", "1 ", "nan", "inf", "1e400", "+", "+-1", "-+1", "++1"}) {
        EXPECT_THROW(number_text::parse(text), Failure) << '"' << text << '"';
    }
}

TEST(NumberText, SinglePrecisionParseLosesLowBitsOfLargeNumbers) {
    EXPECT_EQ(number_text::parseSingle("16777217"), 16777216.0F);
    EXPECT_THROW(number_text::parseSingle(""), Failure);
}

TEST(NumberText, WritesShortestDecimalText) {
    EXPECT_EQ(number_text::of(0), "0");
    EXPECT_EQ(number_text::of(11), "11");
    EXPECT_EQ(number_text::of(-1), "-1");
}
