// The playlist view's item model: lines decoded for display only.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "playlist/text_list.h"
#include "playlist/view_list_model.h"

TEST(ViewListModel, FollowsItsLinesAndPassesQtsModelChecks) {
    TextList lines;
    ViewListModel model(lines);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    lines.append("1. a.mp3");
    lines.append("2. b.mp3");
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.refresh());
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "2. b.mp3");
    EXPECT_FALSE(model.refresh());
    lines.clear();
    EXPECT_TRUE(model.refresh());
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(ViewListModel, ShowsInvalidUtf8AsReplacementCharactersAndKeepsTheBytes) {
    TextList lines;
    lines.append("1. \xff.mp3");
    ViewListModel model(lines);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QString::fromUtf8("1. \xef\xbf\xbd.mp3"));
    EXPECT_EQ(lines.text(0), "1. \xff.mp3");
}

TEST(ViewListModel, ShowsOnlyTheBeginningOfAHugeLineCutAtACharacter) {
    TextList lines;
    // "é" is two bytes: a cut at an odd byte would split one.
    std::string line = "1. x";
    while (line.size() < 10'000'000) {
        line += "\xc3\xa9";
    }
    lines.append(line);
    ViewListModel model(lines);
    const QString shown = model.data(model.index(0, 0)).toString();
    EXPECT_LE(shown.toUtf8().size(), 1024);
    EXPECT_GT(shown.size(), 400);
    EXPECT_FALSE(shown.contains(QChar(0xFFFD)));
    EXPECT_TRUE(shown.startsWith("1. x\xc3\xa9"));
}
