#include "platform/disk_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/byte_sink.h"
#include "platform/failure.h"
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
