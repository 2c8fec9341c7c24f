// The folders on disk, read for a dropped folder: links followed, loops ended, only regular files
// taken, names kept as bytes.
#include "platform/disk_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "playlist/added_names.h"
#include "tests/state_files/temp_folder.h"
#include "tests/support/fakes.h"

namespace {

using Names = std::vector<std::string>;

struct DiskFoldersTest : testing::Test {
    void SetUp() override {
        top = temp.file("top");
        for (const char* folder : {"top", "top/sub", "top/.hidden", "other"}) {
            ASSERT_EQ(::mkdir(temp.file(folder).c_str(), 0700), 0) << folder;
        }
        for (const char* file : {"top/b.mp3", "top/A.wav", "top/sub/c.ogg", "top/.hidden/d.wav",
                                 "top/notes.txt", "top/caf\xE9.wav", "other/e.flac"}) {
            TempFolder::put(temp.file(file), "");
        }
        link("..", "top/sub/loop");
        link(".", "top/sub/self");
        link("sub/c.ogg", "top/linked.wav");
        link("nowhere.wav", "top/broken.wav");
        link("../other", "top/outside");
        link("../other", "top/outside again");
        ASSERT_EQ(::mkfifo(temp.file("top/fifo.wav").c_str(), 0600), 0);
    }
    void link(const char* target, const char* name) {
        ASSERT_EQ(::symlink(target, temp.file(name).c_str()), 0) << name;
    }
    Names expanded(const Names& names) const {
        return expandAddedNames(names, {.folders = folders, .files = files, .collation = collation})
            .entries;
    }

    TempFolder temp;
    std::string top;
    DiskFolders folders;
    MemoryFiles files;
    CaseIgnoringCollation collation;
};

}  // namespace

TEST_F(DiskFoldersTest, AFolderGivesItsMediaFilesFollowingLinksAndReadingEveryFolderOnce) {
    EXPECT_EQ(expanded({top}),
              (Names{top + "/A.wav", top + "/b.mp3", top + "/caf\xE9.wav", top + "/linked.wav",
                     top + "/outside/e.flac", top + "/sub/c.ogg"}));
}

TEST_F(DiskFoldersTest, AFolderThroughALinkIsTheSameFolder) {
    std::vector<Folders::Entry> entries;
    const auto direct = folders.list(temp.file("other"), entries);
    const auto throughLink = folders.list(top + "/outside", entries);
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(direct, throughLink);
    EXPECT_EQ(entries.size(), 2u);

    EXPECT_EQ(folders.list(top + "/b.mp3", entries), std::nullopt);
    EXPECT_EQ(folders.list(top + "/missing", entries), std::nullopt);
    EXPECT_EQ(entries.size(), 2u);
}

TEST_F(DiskFoldersTest, TellsFoldersFilesAndTheRestApart) {
    const struct {
        const char* name;
        bool folder;
        Folders::Kind kind;
    } cases[] = {
        {"sub", true, Folders::Kind::kFolder},        {"outside", true, Folders::Kind::kFolder},
        {"b.mp3", false, Folders::Kind::kFile},       {"linked.wav", false, Folders::Kind::kFile},
        {"broken.wav", false, Folders::Kind::kOther}, {"fifo.wav", false, Folders::Kind::kOther},
    };
    std::vector<Folders::Entry> entries;
    ASSERT_TRUE(folders.list(top, entries).has_value());
    for (const auto& c : cases) {
        EXPECT_EQ(folders.isFolder(top + "/" + c.name), c.folder) << c.name;
        const auto entry = std::ranges::find(entries, std::string(c.name), &Folders::Entry::name);
        ASSERT_NE(entry, entries.end()) << c.name;
        EXPECT_EQ(entry->kind, c.kind) << c.name;
    }
    EXPECT_FALSE(folders.isFolder(top + "/missing"));
}
