#include "playback/qt_time_format.h"

#include <gtest/gtest.h>

namespace {

TEST(QtTimeFormat, WritesTheLocalesLongTimeWithoutItsTimeZone) {
    const struct {
        const char* locale;
        const char* hms;
        const char* expected;
    } cases[] = {
        {"es_ES", "0:3:35", "0:03:35"},  // 24 hours, no leading zero
        {"de_DE", "0:3:35", "00:03:35"},   {"en_US", "0:3:5", "12:03:05 AM"},
        {"en_US", "13:0:0", "1:00:00 PM"}, {"en_US", "23:59:59", "11:59:59 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QtTimeFormat(QLocale(QString::fromLatin1(c.locale))).longTime(c.hms), c.expected)
            << c.locale << " " << c.hms;
    }
}

TEST(QtTimeFormat, FailsOnAnotherSeparatorAndOnNegativeNumbers) {
    const struct {
        const char* locale;
        const char* hms;
    } cases[] = {
        {"fi_FI", "0:3:35"},  // "." separates
        {"ko_KR", "0:3:35"}, {"de_DE", "0:0:-2"}, {"de_DE", "0:3"}, {"de_DE", "a:b:c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QtTimeFormat(QLocale(QString::fromLatin1(c.locale))).longTime(c.hms),
                  std::nullopt)
            << c.locale << " " << c.hms;
    }
}

}  // namespace
