#include "platform/disk_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/byte_sink.h"
#include "platform/failure.h"
#include "playlist/line_reader.h"
#include "playlist/text_list.h"
#include "tests/state_files/temp_folder.h"

namespace {

StateFiles::Content textContent(const std::string& text) {
    return [text](ByteSink& sink) { sink.write(text); };
}

// The whole text of a state file, or of a user's file.
std::string textOf(const DiskFiles& files, const std::string& name) {
    std::string text;
    files.read(name, [&](std::string_view piece) {
        text.append(piece);
        return true;
    });
    return text;
}

std::string userTextOf(const DiskFiles& files, const std::string& path) {
    std::string text;
    files.readUserFile(path, [&](std::string_view piece) {
        text.append(piece);
        return true;
    });
    return text;
}

unsigned modeOf(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (had_) {
            ::setenv(name_, old_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

}  // namespace

TEST(StateDirectory, FollowsTheStateHomeOfTheEnvironment) {
    const ScopedEnvironment home("HOME", "/home/someone");
    {
        const ScopedEnvironment state("XDG_STATE_HOME", "/var/state");
        EXPECT_EQ(StateDirectory().path(), "/var/state/wavelark");
    }
    {
        const ScopedEnvironment state("XDG_STATE_HOME", nullptr);
        EXPECT_EQ(StateDirectory().path(), "/home/someone/.local/state/wavelark");
    }
    {
        // A relative state home is not used.
        const ScopedEnvironment state("XDG_STATE_HOME", "relative/state");
        EXPECT_EQ(StateDirectory().path(), "/home/someone/.local/state/wavelark");
    }
}

TEST(DiskFiles, MakesThePrivateStateFolderOnlyWhenFirstWritten) {
    TempFolder home;
    const std::string state = home.file("deep/state/wavelark");
    DiskFiles files{StateDirectory(state)};
    EXPECT_FALSE(files.exists("List.wl"));
    EXPECT_THROW(textOf(files, "Dir.ini"), Failure);
    EXPECT_FALSE(std::filesystem::exists(home.file("deep")));

    files.write("Dir.ini", textContent("/m/a.mp3"));
    EXPECT_EQ(modeOf(state), 0700u);
    EXPECT_EQ(modeOf(home.file("deep")), 0700u);
    EXPECT_TRUE(files.exists("Dir.ini"));
    EXPECT_EQ(textOf(files, "Dir.ini"), "/m/a.mp3");
    EXPECT_EQ(std::filesystem::file_size(state + "/Dir.ini"), 8u);
}

TEST(DiskFiles, AStateFolderOfAnyLengthWorks) {
    TempFolder home;
    std::string state = home.path();
    while (state.size() < 600) {
        state += "/a-rather-long-folder-name";
    }
    DiskFiles files{StateDirectory(state)};
    files.write("Plst2.ini", textContent("/lists/mix.m3u"));
    EXPECT_TRUE(files.exists("Plst2.ini"));
    EXPECT_EQ(textOf(files, "Plst2.ini"), "/lists/mix.m3u");
}

TEST(DiskFiles, AFolderNamedLikeAStateFileIsNoFile) {
    TempFolder state;
    std::filesystem::create_directory(state.file("List.wl"));
    DiskFiles files{StateDirectory(state.path())};
    EXPECT_FALSE(files.exists("List.wl"));
    EXPECT_THROW(textOf(files, "List.wl"), Failure);
    EXPECT_THROW(files.write("List.wl", textContent("")), Failure);
}

TEST(DiskFiles, ReadsAndWritesAnyBytes) {
    TempFolder state;
    DiskFiles files{StateDirectory(state.path())};
    std::string bytes(300'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7);
    }
    files.write("List.wl", textContent(bytes));
    EXPECT_EQ(textOf(files, "List.wl"), bytes);
}

TEST(DiskFiles, UserFilesFailWithTheMessagesTheUserSees) {
    TempFolder folder;
    DiskFiles files{StateDirectory(folder.file("state"))};
    const std::string missing = folder.file("missing.m3u");
    try {
        userTextOf(files, missing);
        FAIL();
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.what(), "Cannot open file " + missing);
    }
    EXPECT_THROW(userTextOf(files, folder.path()), Failure);
    const std::string unreachable = folder.file("no/such/folder/x.wls");
    try {
        files.writeUserFile(unreachable, textContent("a\r\n"));
        FAIL();
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.what(), "Cannot create file " + unreachable);
    }

    files.writeUserFile(folder.file("x.wls"), textContent("a\r\nb\r\n"));
    EXPECT_EQ(userTextOf(files, folder.file("x.wls")), "a\r\nb\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("state")));
}

namespace {

// Runs in a child process, where a read that waits on a FIFO cannot hang the tests: the alarm
// ends it. Exits with 0 when the read failed with the message the user sees.
[[noreturn]] void exitWhenReadingFails(const DiskFiles& files, const std::string& name,
                                       bool userFile) {
    ::alarm(5);
    try {
        userFile ? userTextOf(files, name) : textOf(files, name);
    } catch (const Failure& failure) {
        std::_Exit(failure.what() == "Cannot open file " + name ? 0 : 1);
    }
    std::_Exit(1);
}

}  // namespace

TEST(DiskFiles, NeitherAFifoNorADeviceIsReadOrWaitedOn) {
    TempFolder state;
    ASSERT_EQ(::mkfifo(state.file("Dir.ini").c_str(), 0600), 0);
    std::filesystem::create_symlink(state.file("Dir.ini"), state.file("Plst2.ini"));
    // A device that would never end, or the real one when the test may not make its own.
    if (::mknod(state.file("zero").c_str(), S_IFCHR | 0666, ::makedev(1, 5)) != 0) {
        std::filesystem::create_symlink("/dev/zero", state.file("zero"));
    }
    std::filesystem::create_symlink(state.file("zero"), state.file("List.wl"));
    DiskFiles files{StateDirectory(state.path())};
    for (const std::string name : {"Dir.ini", "Plst2.ini", "List.wl"}) {
        EXPECT_FALSE(files.exists(name)) << name;
        EXPECT_EXIT(exitWhenReadingFails(files, name, false), ::testing::ExitedWithCode(0), "")
            << name;
        EXPECT_EXIT(exitWhenReadingFails(files, state.file(name), true),
                    ::testing::ExitedWithCode(0), "")
            << name;
    }
}

TEST(DiskFiles, SavingAPlayListOverAFifoFailsAndLeavesIt) {
    TempFolder folder;
    const std::string fifo = folder.file("mix.wls");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    DiskFiles files{StateDirectory(folder.file("state"))};
    try {
        files.writeUserFile(fifo, textContent("a\r\n"));
        FAIL();
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.what(), "Cannot create file " + fifo);
    }
    EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"mix.wls"});
}

TEST(DiskFiles, ReadingStopsWhenTheReaderWantsNoMore) {
    TempFolder folder;
    // Three gigabytes that take no room: the text and then NULs to the end.
    const std::string path = folder.file("huge.m3u");
    TempFolder::put(path, "/m/a.mp3\r\n/m/b.mp3\r\n");
    ASSERT_EQ(::truncate(path.c_str(), 3LL << 30), 0);
    DiskFiles files{StateDirectory(folder.file("state"))};
    TextList entries;
    list_format::LineReader lines(entries);
    std::size_t handedOver = 0;
    files.readUserFile(path, [&](std::string_view piece) {
        handedOver += piece.size();
        return lines.take(piece);
    });
    lines.finish();
    EXPECT_EQ(entries.count(), 2);
    EXPECT_EQ(entries.text(1), "/m/b.mp3");
    EXPECT_LE(handedOver, std::size_t{1} << 20);
}

TEST(DiskFiles, AFileMovedAsideKeepsItsBytesUnderANameNothingHadYet) {
    TempFolder state;
    DiskFiles files{StateDirectory(state.path())};
    TempFolder::put(state.file("List.wl"), "first\r\n");
    // Not even readable: the name is all that is needed.
    ::chmod(state.file("List.wl").c_str(), 0);
    std::set<std::string> kept{files.moveAside("List.wl")};
    TempFolder::put(state.file("List.wl"), "second\r\n");
    kept.insert(files.moveAside("List.wl"));
    TempFolder::put(state.file("List.wl"), "third\r\n");
    kept.insert(files.moveAside("List.wl"));

    const std::vector<std::string> names = state.names();
    ASSERT_EQ(names.size(), 3u);
    // Each move names the path it kept the file under.
    std::set<std::string> paths;
    for (const std::string& name : names) {
        paths.insert(state.file(name));
    }
    EXPECT_EQ(kept, paths);
    const std::regex aside(R"(List\.wl\.unreadable-\d{8}-\d{6}(-\d+)?)");
    std::set<std::string> contents;
    for (const std::string& name : names) {
        EXPECT_TRUE(std::regex_match(name, aside)) << name;
        ::chmod(state.file(name).c_str(), 0600);
        contents.insert(TempFolder::content(state.file(name)));
    }
    EXPECT_EQ(contents, (std::set<std::string>{"first\r\n", "second\r\n", "third\r\n"}));
    EXPECT_FALSE(files.exists("List.wl"));

    EXPECT_THROW(files.moveAside("List.wl"), Failure);
    EXPECT_EQ(state.names(), names);
}
