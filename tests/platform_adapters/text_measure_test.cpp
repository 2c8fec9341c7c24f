#include <gtest/gtest.h>

#include <QFontMetrics>
#include <cstdlib>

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
