// The playlist view's item model: lines decoded for display only.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include <string>
#include <vector>

#include "playlist/view_lines.h"
#include "playlist/view_list_model.h"

namespace {

// View lines made from texts the test gives.
struct Lines {
    std::vector<std::string> texts;
    ViewLines lines{[this](int index) { return texts.at(static_cast<std::size_t>(index)); }};

    void show(std::vector<std::string> shown) {
        texts = std::move(shown);
        lines.rebuild(static_cast<int>(texts.size()));
    }
};

}  // namespace

TEST(ViewListModel, FollowsItsLinesAndPassesQtsModelChecks) {
    Lines lines;
    ViewListModel model(lines.lines);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    lines.show({"1. a.mp3", "2. b.mp3"});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.refresh());
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "2. b.mp3");
    EXPECT_FALSE(model.refresh());
    lines.lines.clear();
    EXPECT_TRUE(model.refresh());
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(ViewListModel, ShowsInvalidUtf8AsReplacementCharactersAndKeepsTheBytes) {
    Lines lines;
    lines.show({"1. \xff.mp3"});
    ViewListModel model(lines.lines);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QString::fromUtf8("1. \xef\xbf\xbd.mp3"));
    EXPECT_EQ(lines.lines.text(0), "1. \xff.mp3");
}

TEST(ViewListModel, ShowsOnlyTheBeginningOfAHugeLineCutAtACharacter) {
    Lines lines;
    // "é" is two bytes: a cut at an odd byte would split one.
    std::string line = "1. x";
    while (line.size() < 10'000'000) {
        line += "\xc3\xa9";
    }
    lines.show({line});
    ViewListModel model(lines.lines);
    const QString shown = model.data(model.index(0, 0)).toString();
    EXPECT_LE(shown.toUtf8().size(), 1024);
    EXPECT_GT(shown.size(), 400);
    EXPECT_FALSE(shown.contains(QChar(0xFFFD)));
    EXPECT_TRUE(shown.startsWith("1. x\xc3\xa9"));
}

TEST(ViewListModel, ALineThatCannotBeMadeShowsEmpty) {
    Lines lines;
    lines.show({"1. a.mp3", "2. b.mp3"});
    ViewListModel model(lines.lines);
    lines.texts.pop_back();
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QString());
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "1. a.mp3");
}
