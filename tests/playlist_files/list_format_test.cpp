#include "playlist/list_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/string_sink.h"
#include "playlist/line_reader.h"
#include "playlist/text_list.h"

namespace {

using Entries = std::vector<std::string>;

TextList listOf(const Entries& entries) {
    TextList list;
    for (const std::string& entry : entries) {
        list.append(entry);
    }
    return list;
}

Entries entriesOf(const TextList& list) {
    Entries entries;
    for (int i = 0; i < list.count(); ++i) {
        entries.push_back(list.text(i));
    }
    return entries;
}

std::string written(const Entries& entries) {
    StringSink sink;
    list_format::write(listOf(entries), sink);
    return sink.text;
}

Entries read(std::string_view text) {
    TextList list;
    list_format::read(text, list);
    return entriesOf(list);
}

using namespace std::string_literals;
using ByteOrderMark = list_format::LineReader::ByteOrderMark;

// What a reader makes of text cut into pieces at the given offsets.
Entries readInPieces(std::string_view text, const std::vector<std::size_t>& cuts,
                     ByteOrderMark mark = ByteOrderMark::kKept) {
    TextList list;
    list_format::LineReader lines(list, mark);
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        lines.take(text.substr(from, cut - from));
        from = cut;
    }
    lines.take(text.substr(from));
    lines.finish();
    return entriesOf(list);
}

// Every way of cutting the text into two or three pieces, empty pieces included.
std::vector<std::vector<std::size_t>> everyCut(std::size_t size) {
    std::vector<std::vector<std::size_t>> cuts{{}};
    for (std::size_t first = 0; first <= size; ++first) {
        for (std::size_t second = first; second <= size; ++second) {
            cuts.push_back({first, second});
        }
    }
    return cuts;
}

struct ReadCase {
    const char* what;
    std::string text;
    Entries entries;
};

const ReadCase kReadCases[] = {
    {"empty file", "", {}},
    {"CR LF ends every line", "a\r\nb\r\n", {"a", "b"}},
    {"LF alone ends a line", "a\nb", {"a", "b"}},
    {"CR alone ends a line", "a\rb\r", {"a", "b"}},
    {"a last line without terminator counts", "a\r\nb", {"a", "b"}},
    {"blank lines give empty entries", "\r\n\r\na\n\n", {"", "", "a", ""}},
    {"LF CR is two terminators", "a\n\rb", {"a", "", "b"}},
    {"CR CR LF is two terminators", "a\r\r\nb", {"a", "", "b"}},
    {"a NUL ends the text", "a\r\nb\0c\r\nd"s, {"a", "b"}},
    {"a NUL first gives nothing", "\0a"s, {}},
    {"no trimming, no case change", "  Mixed Case\t \r\n", {"  Mixed Case\t "}},
    {"relative paths and comments stay", "#EXTM3U\r\nmusic/a.mp3\r\n", {"#EXTM3U", "music/a.mp3"}},
    {"bytes stay bytes", "caf\xE9.mp3\n\xFF\xFE\x01\n", {"caf\xE9.mp3", "\xFF\xFE\x01"}},
    {"a byte-order mark is kept by the plain reader",
     "\xEF\xBB\xBF"
     "a\n",
     {"\xEF\xBB\xBF"
      "a"}},
    {"a NUL after the lines", "a\rb\r\n\0\r\nc"s, {"a", "b"}},
};

// A play list's reader drops a byte-order mark at the very start, and nowhere else.
const ReadCase kPlayListCases[] = {
    {"a mark before the first line",
     "\xEF\xBB\xBF#EXTM3U\r\n/m/a.mp3\r\n",
     {"#EXTM3U", "/m/a.mp3"}},
    {"a mark alone", "\xEF\xBB\xBF", {}},
    {"a mark before an empty line", "\xEF\xBB\xBF\r\nb", {"", "b"}},
    {"a mark twice loses only the first",
     "\xEF\xBB\xBF\xEF\xBB\xBF"
     "a",
     {"\xEF\xBB\xBF"
      "a"}},
    {"a mark after the start stays",
     "a\xEF\xBB\xBF\n\xEF\xBB\xBF"
     "b",
     {"a\xEF\xBB\xBF",
      "\xEF\xBB\xBF"
      "b"}},
    {"half a mark stays", "\xEF\xBB", {"\xEF\xBB"}},
    {"no mark", "a\nb", {"a", "b"}},
};

}  // namespace

TEST(ListFormat, WritesEveryEntryFollowedByCrLf) {
    EXPECT_EQ(written({}), "");
    EXPECT_EQ(written({"a", "b"}), "a\r\nb\r\n");
    EXPECT_EQ(written({"a", "b"}).size(), 6u);
    EXPECT_EQ(written({""}), "\r\n");
    EXPECT_EQ(written({"caf\xE9", "#x"}), "caf\xE9\r\n#x\r\n");
}

TEST(ListFormat, ReadsLinesByEveryTerminator) {
    for (const ReadCase& c : kReadCases) {
        EXPECT_EQ(read(c.text), c.entries) << c.what;
    }
}

TEST(ListFormat, ATextCutIntoPiecesAnywhereGivesTheLinesOfTheWhole) {
    for (const ReadCase& c : kReadCases) {
        for (const auto& cuts : everyCut(c.text.size())) {
            ASSERT_EQ(readInPieces(c.text, cuts), c.entries)
                << c.what << ", cut at " << testing::PrintToString(cuts);
        }
    }
}

TEST(ListFormat, APlayListLosesAByteOrderMarkOnlyAtItsStartWhereverItIsCut) {
    for (const ReadCase& c : kPlayListCases) {
        for (const auto& cuts : everyCut(c.text.size())) {
            ASSERT_EQ(readInPieces(c.text, cuts, ByteOrderMark::kDropped), c.entries)
                << c.what << ", cut at " << testing::PrintToString(cuts);
        }
    }
}

TEST(ListFormat, AReaderWantsNoMoreOnceANulHasEndedTheText) {
    TextList list;
    list_format::LineReader lines(list);
    EXPECT_TRUE(lines.take("a\nb"));
    EXPECT_FALSE(lines.take("c\0d\n"s));
    EXPECT_FALSE(lines.take("e\n"));
    lines.finish();
    EXPECT_EQ(entriesOf(list), (Entries{"a", "bc"}));

    // Nothing counts after the end either.
    TextList ended;
    list_format::LineReader finished(ended);
    finished.take("x");
    finished.finish();
    EXPECT_FALSE(finished.take("y\n"));
    finished.finish();
    EXPECT_EQ(entriesOf(ended), Entries{"x"});
}

TEST(ListFormat, LinesLongerThanAPieceComeWhole) {
    const std::string line(200'000, 'l');
    const std::string text = line + "\r\n" + line + "\r" + line;
    std::vector<std::size_t> cuts;
    for (std::size_t at = 65'536; at < text.size(); at += 65'536) {
        cuts.push_back(at);
    }
    EXPECT_EQ(readInPieces(text, cuts), (Entries{line, line, line}));
}

// A play list's line past the longest entry is refused wherever the pieces cut it, the line after
// it is whole, and a byte-order mark does not count against the first line.
TEST(ListFormat, APlayListRefusesLinesLongerThanAnEntryWhereverItIsCut) {
    const std::string longest = "/" + std::string(4094, 'a');
    const std::string over = longest + "b";
    const struct {
        const char* what;
        std::string text;
        Entries entries;
        std::size_t refused;
    } cases[] = {
        {"the longest", longest + "\r\n/x\r\n", {longest, "/x"}, 0},
        {"one byte over", over + "\r\n/x\r\n", {"/x"}, 1},
        {"over, ended by a CR", "/w\r" + over + "\r/x", {"/w", "/x"}, 1},
        {"the last, unended", "/x\n" + over, {"/x"}, 1},
        {"marked longest", "\xEF\xBB\xBF" + longest + "\n", {longest}, 0},
        {"two over", over + "\n" + over + over + "\n/y", {"/y"}, 2},
    };
    for (const auto& c : cases) {
        for (const std::size_t cut : {std::size_t{1}, std::size_t{3}, std::size_t{4094},
                                      std::size_t{4096}, std::size_t{4097}, c.text.size() - 1}) {
            const std::string_view text = c.text;
            const auto lines = list_format::playListLinesOf(
                [&](const auto& take) { take(text.substr(0, cut)) && take(text.substr(cut)); });
            EXPECT_EQ(entriesOf(lines.entries), c.entries) << c.what << ", cut at " << cut;
            EXPECT_EQ(lines.refusedLines, c.refused) << c.what << ", cut at " << cut;
        }
    }
}

TEST(ListFormat, WhatWasReadWritesBackTheSameBytesUpToANul) {
    const std::string texts[] = {
        "a\r\nb\r\n",
        "\r\n\r\n",
        std::string(10'000'000, 'x') + "\r\n",
        "\x80\x81\xC3\x28 garbage \xF0\x9F\r\nmore\r\n",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(written(read(text)), text);
    }
    EXPECT_EQ(written(read("a\r\nb\0tail"s)), "a\r\nb\r\n");
}

TEST(ListFormat, ReadingReplacesThePreviousEntries) {
    TextList list = listOf({"old 1", "old 2", "old 3"});
    list.select(2);
    list_format::read("new\n", list);
    EXPECT_EQ(entriesOf(list), Entries{"new"});
    EXPECT_EQ(list.selection(), TextList::kNone);
}

TEST(ListFormat, ReadsAMillionLinesWhateverEndsThem) {
    for (const std::string terminator : {"\r\n", "\r", "\n"}) {
        std::string text;
        for (int i = 0; i < 1'000'000; ++i) {
            text += "/m/" + std::to_string(i) + terminator;
        }
        TextList list;
        list_format::read(text, list);
        ASSERT_EQ(list.count(), 1'000'000);
        EXPECT_EQ(list.text(0), "/m/0");
        EXPECT_EQ(list.text(999'999), "/m/999999");
    }
}

TEST(PathFormat, ReadsTheWholeTextWithLoneLineBreaksMadeCrLf) {
    const struct {
        std::string text;
        std::string path;
    } cases[] = {
        {"", ""},
        {"/home/u/Music/a.mp3", "/home/u/Music/a.mp3"},
        {"/a\n", "/a\r\n"},
        {"/a\r", "/a\r\n"},
        {"/a\r\n", "/a\r\n"},
        {"x\n\ry", "x\r\n\r\ny"},
        {"caf\xE9", "caf\xE9"},
        {"/a\0b"s, "/a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list_format::readPath(c.text), c.path);
    }
}

TEST(ListFormat, SaysWhyANameCannotBeAnEntry) {
    using list_format::EntryFault;
    const struct {
        std::string name;
        EntryFault fault;
        std::string_view said;
    } cases[] = {
        {"/m/a b.mp3", EntryFault::kNone, ""},
        {"", EntryFault::kNone, ""},
        {"/m/caf\xE9\x01\x7F.mp3", EntryFault::kNone, ""},
        {"/" + std::string(4094, 'x'), EntryFault::kNone, ""},
        {"/m/a\nb.mp3", EntryFault::kLineBreak, "with a line break"},
        {"/m/a\rb.mp3", EntryFault::kLineBreak, "with a line break"},
        {"/a\0b\n"s, EntryFault::kLineBreak, "with a line break"},
        {"/a\0b"s, EntryFault::kNul, "with a NUL byte"},
        {"\0"s, EntryFault::kNul, "with a NUL byte"},
        {"/" + std::string(4095, 'x'), EntryFault::kTooLong, "longer than 4,095 bytes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list_format::entryFaultOf(c.name), c.fault) << c.name.size();
        EXPECT_EQ(list_format::describe(c.fault), c.said) << c.name.size();
    }
}

// What the check lets in survives a write and a read as the same entries.
TEST(ListFormat, NamesThatHoldAsOneLineComeBackFromTheListAsTheyWere) {
    TextList taken;
    for (const std::string& name : {"/x"s, "/a\0b"s, "/m/a\r\nb"s, "/m/caf\xE9"s, "/y"s}) {
        if (list_format::entryFaultOf(name) == list_format::EntryFault::kNone) {
            taken.append(name);
        }
    }
    StringSink written;
    list_format::write(taken, written);
    TextList read;
    list_format::read(written.text, read);
    ASSERT_EQ(read.count(), taken.count());
    for (int i = 0; i < taken.count(); ++i) {
        EXPECT_EQ(read.at(i), taken.at(i));
    }
    EXPECT_EQ(read.at(read.count() - 1), "/y");
}
