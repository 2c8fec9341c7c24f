#include <gtest/gtest.h>

#include <QFontMetrics>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/qt_text_measure.h"
#include "ui/window_fonts.h"

// The sum of character advances stays within a pixel or two of the shaped text, which is all the
// shortening's 25-pixel budget needs.
TEST(QtTextMeasure, AgreesWithTheShapedWidthOfOrdinaryNames) {
    const QFont font = window_fonts::playlist();
    const QtTextMeasure measure(font);
    const QFontMetrics metrics(font);
    for (const char* name : {"a.mp3", "song.mp3", "01 - Intro.wav", "Café del Mar.mp3",
                             "Über alles.au", "Señor Blue Night.avi", "日本語.mp3"}) {
        const int shaped = metrics.horizontalAdvance(QString::fromUtf8(name));
        EXPECT_LE(std::abs(measure.width(name) - shaped), 2) << name;
    }
}

TEST(QtTextMeasure, MeasuresInvalidUtf8AsReplacementCharacters) {
    const QFont font = window_fonts::playlist();
    const QtTextMeasure measure(font);
    const QFontMetricsF metrics(font);
    const double replacement = metrics.horizontalAdvance(QChar(0xFFFD));
    EXPECT_NEAR(measure.width("\xff\xfe"), 2 * replacement, 1.0);
    EXPECT_EQ(measure.width(""), 0);
}

// The shortening adds up the advances of an entry's pieces, each ending in a "/": that is exact
// only if no piece changes how the next one decodes, broken UTF-8 at the join included.
TEST(QtTextMeasure, AdvancesAddUpAcrossAJoinAfterAnAsciiByte) {
    const QtTextMeasure measure(window_fonts::playlist());
    const struct {
        std::string_view before;
        std::string_view after;
    } joins[] = {
        {"/home/", "song.mp3"},
        {"caf\xC3\xA9/", "na\xCC\x88me.mp3"},
        {"\xE6\x97\xA5\xE6\x9C\xAC/", "\xE8\xAA\x9E.mp3"},
        {"cut \xC3/", "\xA9 off.mp3"},
        {"\xF0\x9F\x98/", "\x80\x80 x"},
        {"\xFF\xFE/", "\xBF\xBF"},
        {"/", ""},
    };
    for (const auto& join : joins) {
        const std::string whole = std::string(join.before) + std::string(join.after);
        EXPECT_EQ(measure.advance(whole),
                  measure.advance(join.before) + measure.advance(join.after))
            << whole;
    }
}
