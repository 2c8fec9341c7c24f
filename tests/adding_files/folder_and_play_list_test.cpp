// A dropped folder becomes the media files below it and a dropped play list its entries; a plain
// file stays as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "playlist/added_names.h"
#include "tests/support/player_fixture.h"

namespace {

using Entries = std::vector<std::string>;

struct DropFixture : PlayerFixture {
    // Returns every entry of the playlist, so whatever was loaded before the drop comes first in
    // the result.
    Entries drop(const Entries& names) {
        player.DropFileTarget1Drop(names);
        return paths();
    }
};

}  // namespace

TEST(FolderDrop, GivesTheMediaFilesBelowItSortedAsSortSortsThem) {
    DropFixture f;
    // Listed in no order, as a file system lists them.
    f.folders.addFile("/m/b.mp3");
    f.folders.addFile("/m/Zed/03 end.ogg");
    f.folders.addFile("/m/A.WAV");
    f.folders.addFile("/m/Zed/01 start.flac");
    f.folders.addFile("/m/notes.txt");
    f.folders.addFile("/m/cover.jpg");
    f.folders.addFolder("/m/empty");
    f.folders.addFile("/m/c.Opus");
    f.load({"/old.wav"});

    // Case does not count in the order: by bytes, Zed would come before b.mp3. The text file, the
    // picture and the empty folder add nothing.
    EXPECT_EQ(f.drop({"/m"}), (Entries{"/old.wav", "/m/A.WAV", "/m/b.mp3", "/m/c.Opus",
                                       "/m/Zed/01 start.flac", "/m/Zed/03 end.ogg"}));
    // One entry loaded before and five dropped.
    EXPECT_EQ(f.player.TrackCount, "6");
    EXPECT_EQ(f.viewLines()[1], "2. A.WAV");
}

TEST(FolderDrop, LeavesOutHiddenFilesAndFoldersAndWhatIsNoFile) {
    DropFixture f;
    f.folders.addFile("/m/.hidden.mp3");
    f.folders.addFile("/m/.cache/inside.mp3");
    f.folders.addFile("/m/shown/.also hidden.wav");
    // The name has a media extension, but the entry is neither a file nor a folder, so the
    // extension alone is not enough.
    f.folders.addOther("/m/fifo.wav");
    f.folders.addFile("/m/shown/kept.wav");
    // The folder dropped may itself be hidden: only what is below it is looked at.
    f.folders.addFile("/home/u/.music/song.mp3");

    EXPECT_EQ(f.drop({"/m", "/home/u/.music"}),
              (Entries{"/m/shown/kept.wav", "/home/u/.music/song.mp3"}));
}

// Only what follows the last dot counts, so a.wav.part is left out, and wav and awav have no dot
// at all. A play list found inside a folder is neither taken as an entry nor opened for its own.
TEST(FolderDrop, TakesOnlyMediaExtensionsInAnyCase) {
    const struct {
        const char* name;
        bool taken;
    } cases[] = {
        {"a.wav", true},  {"a.MP3", true},   {"a.au", true},  {"a.snd", true},
        {"a.avi", true},  {"a.mpeg", true},  {"a.mpg", true}, {"a.wmv", true},
        {"a.flac", true}, {"a.ogg", true},   {"a.oga", true}, {"a.opus", true},
        {"a.m4a", true},  {"a.aac", true},   {"a.wma", true}, {"a.mka", true},
        {"a.mkv", true},  {"a.Mp4", true},   {"a.m4v", true}, {"a.webm", true},
        {"a.MOV", true},  {"a.txt", false},  {"wav", false},  {"a.wav.part", false},
        {"a.m3u", false}, {"a.wavx", false}, {"a.", false},   {"awav", false},
    };
    for (const auto& c : cases) {
        // A new player for each case, so that the size counts this one name alone.
        DropFixture f;
        f.folders.addFile(std::string("/m/") + c.name);
        EXPECT_EQ(f.drop({"/m"}).size(), c.taken ? 1u : 0u) << c.name;
    }
}

TEST(FolderDrop, ReadsEveryFolderOnceSoLinkLoopsEnd) {
    DropFixture f;
    f.folders.addFile("/m/a.wav");
    f.folders.addFile("/m/sub/b.wav");
    f.folders.addLink("/m/sub/back to top", "/m");
    f.folders.addLink("/m/sub/itself", "/m/sub");
    f.folders.addLink("/m/elsewhere", "/other");
    f.folders.addFile("/other/c.wav");
    f.folders.addLink("/other/again", "/other");

    // The file behind the link keeps the path it was reached by, /m/elsewhere/c.wav, not
    // /other/c.wav. Neither /m nor /m/sub gives its files a second time through the links back to
    // them.
    EXPECT_EQ(f.drop({"/m"}), (Entries{"/m/a.wav", "/m/elsewhere/c.wav", "/m/sub/b.wav"}));
    // A link to a folder already read costs one listing at most, and the tree ends.
    EXPECT_LE(f.folders.listed.size(), 7u);
}

TEST(FolderDrop, AFolderThatCannotBeReadGivesNothingAndTheRestStays) {
    DropFixture f;
    f.folders.addFile("/m/a.wav");
    f.folders.addFile("/m/locked/b.wav");
    f.folders.makeUnreadable("/m/locked");
    f.folders.addFile("/closed/c.wav");
    f.folders.makeUnreadable("/closed");

    // An unreadable folder raises no failure, whether it is dropped itself or met further down;
    // either would end the drop before /x.wav is added.
    EXPECT_EQ(f.drop({"/closed", "/m", "/x.wav"}), (Entries{"/m/a.wav", "/x.wav"}));
}

// A play list is read line by line and both characters end a line, so such a name could not be
// read back as one entry.
TEST(FolderDrop, AFileNameWithALineBreakIsLeftOutAsAddLeavesItOut) {
    DropFixture f;
    f.folders.addFile("/m/one\ntwo.wav");
    f.folders.addFile("/m/cr\r.wav");
    f.folders.addFile("/m/ok.wav");
    EXPECT_EQ(f.drop({"/m"}), (Entries{"/m/ok.wav"}));
}

TEST(FolderDrop, PlainFilesStayAsTheyAreWhateverTheyAre) {
    DropFixture f;
    // Makes /m a known folder with a file that must not be drawn in when its neighbours are
    // dropped by name.
    f.folders.addFile("/m/in folder.wav");
    // The filters for extensions and hidden names hold only for what a folder is searched for. A
    // name dropped directly is kept even if nothing exists there, and a relative one is not made
    // absolute.
    EXPECT_EQ(f.drop({"/m/notes.txt", "/nowhere/gone.mp3", "relative.wav", "/m/.hidden.wav"}),
              (Entries{"/m/notes.txt", "/nowhere/gone.mp3", "relative.wav", "/m/.hidden.wav"}));
}

TEST(PlayListDrop, GivesItsEntriesAsOpenPlayListReadsThemWithRelativeOnesMadeAbsolute) {
    DropFixture f;
    // The text mixes the three line ends, CR LF, LF and CR alone, behind a byte order mark. Blank
    // lines and lines starting with # give nothing, but a space before the # makes the line a file
    // name, space included.
    f.files.user["/lists/mix.m3u"] =
        "\xEF\xBB\xBF#EXTM3U\r\n"
        "#EXTINF:123,Artist - Title\r\n"
        "first.mp3\r\n"
        "\r\n"
        "sub/second.ogg\n"
        "../up.wav\r"
        "/abs/third.wav\r\n"
        " #blank first\r\n";
    f.load({"/kept.wav"});
    // Relative entries get the play list's own folder put in front as text, so the parent part in
    // /lists/../up.wav stays.
    EXPECT_EQ(f.drop({"/lists/mix.m3u"}),
              (Entries{"/kept.wav", "/lists/first.mp3", "/lists/sub/second.ogg", "/lists/../up.wav",
                       "/abs/third.wav", "/lists/ #blank first"}));
    // The play list is read as a list, not remembered as Open Play List's.
    EXPECT_EQ(f.player.LastPlaylistPath, "");
    EXPECT_FALSE(f.files.state.contains("Plst2.ini"));
}

TEST(PlayListDrop, KnowsItsExtensionsInAnyCaseAndAFileAtTheRoot) {
    DropFixture f;
    // The folder here is the root itself: the entry has to become /one.mp3, with no doubled slash.
    f.files.user["/a.M3U8"] = "one.mp3\n";
    f.files.user["/m/b.WLS"] = "two.mp3\r\n";
    // The last line has no line end and still counts as an entry.
    f.files.user["/m/c.m3u"] = "three.mp3";
    EXPECT_EQ(f.drop({"/a.M3U8", "/m/b.WLS", "/m/c.m3u"}),
              (Entries{"/one.mp3", "/m/two.mp3", "/m/three.mp3"}));
}

TEST(PlayListDrop, OneThatCannotBeReadIsSkippedQuietly) {
    DropFixture f;
    f.files.user["/m/good.wls"] = "/m/a.wav\r\n";
    EXPECT_EQ(f.drop({"/m/missing.m3u", "/m/good.wls", "/m/b.wav"}),
              (Entries{"/m/a.wav", "/m/b.wav"}));
    EXPECT_EQ(f.player.TrackCount, "2");
}

// Lines too long to be paths, one by itself and one made so by the play list's folder, are left
// out; the error box says so once the rest is in, and the arguments' first line still plays.
TEST(PlayListDrop, LinesLongerThanAnEntryAreLeftOutAndSaidAfterTheRestIsIn) {
    // The folder takes 3,001 bytes. With a slash and the 1,500 bytes of the third line that makes
    // 4,502, over the limit of 4,095, while short.wav comes to 3,011 and fits. The second line is
    // too long by itself with 5,001.
    const std::string folder = "/" + std::string(3000, 'f');
    const struct {
        const char* what;
        bool open;
    } cases[] = {{"dropped", false}, {"opened", true}};
    for (const auto& c : cases) {
        DropFixture f;
        f.device.lengths["/m/a.wav"] = 60'000;
        f.files.user[folder + "/long.m3u"] = "/m/a.wav\n/" + std::string(5000, 'x') + "\n" +
                                             std::string(1500, 'r') + "\nshort.wav\n";
        // One byte over the limit: the slash and 4,095 more make 4,096.
        f.files.user["/m/bad.wls"] = "/" + std::string(4095, 'y');
        try {
            if (c.open) {
                f.player.OpenFiles({folder + "/long.m3u", "/m/bad.wls"});
            } else {
                f.player.DropFileTarget1Drop({folder + "/long.m3u", "/m/bad.wls"});
            }
            // Reached only if the call returns without a failure. It does not end the test, so the
            // playlist is still checked below.
            ADD_FAILURE() << c.what << ": nothing said";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.what(),
                      "2 lines of " + folder +
                          "/long.m3u are left out: a file name longer than 4,095 bytes cannot "
                          "be a playlist entry.\nA line of /m/bad.wls is left out: a file name "
                          "longer than 4,095 bytes cannot be a playlist entry")
                << c.what;
        }
        // Checked after the failure was caught: the good lines of both lists must be in by the
        // time it is thrown.
        EXPECT_EQ(f.paths(), (Entries{"/m/a.wav", folder + "/short.wav"})) << c.what;
        EXPECT_EQ(f.player.TrackCount, "2") << c.what;
        // Opening starts the first new entry, while a drop leaves the player without a current
        // one.
        EXPECT_EQ(f.player.CurrentNumber, c.open ? "1" : "") << c.what;
    }
}

TEST(PlayListDrop, AFolderNamedLikeAPlayListIsAFolder) {
    DropFixture f;
    f.folders.addFile("/m/album.m3u/a.wav");
    // Whether the name is a folder is settled before its extension is looked at. Read as a play
    // list it would be missing and give nothing.
    EXPECT_EQ(f.drop({"/m/album.m3u"}), (Entries{"/m/album.m3u/a.wav"}));
}

TEST(MixedDrop, EachNameGivesItsEntriesInItsPlace) {
    DropFixture f;
    f.folders.addFile("/f/b.wav");
    f.folders.addFile("/f/a.wav");
    f.files.user["/l.m3u"] = "z.wav\ny.wav\n";
    // The folder's files are sorted, but the play list keeps its own order, z before y. Neither
    // moves past the names dropped around it.
    EXPECT_EQ(f.drop({"/one.mp3", "/f", "/l.m3u", "/last.mp3"}),
              (Entries{"/one.mp3", "/f/a.wav", "/f/b.wav", "/z.wav", "/y.wav", "/last.mp3"}));
}
