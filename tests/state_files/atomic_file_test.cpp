#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "tests/state_files/temp_folder.h"

namespace {

const std::string kOld = "old\r\nlist\r\n";

std::string largeContent() {
    std::string text;
    for (int i = 0; i < 20'000; ++i) {
        text += "/music/track " + std::to_string(i) + ".mp3\r\n";
    }
    return text;
}

// Writes content in pieces of 1000 bytes, as the list writer does with its entries.
void replace(const std::string& path, const std::string& content,
             AtomicFile::WriteCall writeCall = {}) {
    AtomicFile file(path, std::move(writeCall));
    for (std::size_t at = 0; at < content.size(); at += 1000) {
        file.write(std::string_view(content).substr(at, 1000));
    }
    file.commit();
}

// A writer that takes budget bytes and then fails as a full disk does.
AtomicFile::WriteCall failingAfter(std::size_t budget) {
    return [budget](int fd, const char* data, std::size_t size) mutable -> long {
        if (budget == 0) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t taken = std::min(size, budget);
        budget -= taken;
        return ::write(fd, data, taken);
    };
}

// Runs in a child process: prepares it, tries the replacement and exits with 0 when it failed.
[[noreturn]] void exitWithFailureOfReplacing(const std::string& path, const std::string& content,
                                             void (*prepare)()) {
    prepare();
    try {
        replace(path, content);
    } catch (const Failure&) {
        std::_Exit(0);
    }
    std::_Exit(1);
}

// The kernel refuses bytes beyond the limit, as it does on a full disk.
void limitFileSize() {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// The superuser writes anywhere, so the attempt runs as nobody.
void becomeAnOrdinaryUser() {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        std::_Exit(2);
    }
}

}  // namespace

TEST(AtomicFile, ReplacesTheFileAndLeavesNothingElse) {
    TempFolder folder;
    TempFolder::put(folder.file("List.wl"), kOld);
    const std::string content = largeContent();
    replace(folder.file("List.wl"), content);
    EXPECT_EQ(TempFolder::content(folder.file("List.wl")), content);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"List.wl"});

    replace(folder.file("empty"), "");
    EXPECT_TRUE(std::filesystem::exists(folder.file("empty")));
    EXPECT_EQ(std::filesystem::file_size(folder.file("empty")), 0u);
}

TEST(AtomicFile, AWriteThatFailsPartWayLeavesTheOldFileByteIdentical) {
    const std::string content = largeContent();
    for (const std::size_t budget : {std::size_t{0}, std::size_t{1}, std::size_t{65535},
                                     std::size_t{65536}, std::size_t{65537}, content.size() - 1}) {
        TempFolder folder;
        const std::string path = folder.file("List.wl");
        TempFolder::put(path, kOld);
        try {
            replace(path, content, failingAfter(budget));
            ADD_FAILURE() << "no failure after " << budget << " bytes";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.what(), "Cannot create file " + path);
        }
        EXPECT_EQ(TempFolder::content(path), kOld) << budget;
        EXPECT_EQ(folder.names(), std::vector<std::string>{"List.wl"}) << budget;
    }
}

TEST(AtomicFile, AFailedFirstWriteLeavesNoFile) {
    TempFolder folder;
    EXPECT_THROW(replace(folder.file("x.wls"), "a\r\n", failingAfter(1)), Failure);
    EXPECT_TRUE(folder.names().empty());
}

TEST(AtomicFile, ContentThatFailsBeforeTheCommitLeavesTheOldFile) {
    TempFolder folder;
    const std::string path = folder.file("List.wl");
    TempFolder::put(path, kOld);
    try {
        AtomicFile file(path);
        file.write("half of a new list");
        throw Failure("interrupted");
    } catch (const Failure&) {
    }
    EXPECT_EQ(TempFolder::content(path), kOld);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"List.wl"});
}

TEST(AtomicFile, AFileSizeLimitOfTheSystemLeavesTheOldFile) {
    TempFolder folder;
    const std::string path = folder.file("List.wl");
    TempFolder::put(path, kOld);
    EXPECT_EXIT(exitWithFailureOfReplacing(path, largeContent(), limitFileSize),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(TempFolder::content(path), kOld);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"List.wl"});
}

TEST(AtomicFile, AFullDiskLeavesTheOldFile) {
    TempFolder folder;
    const std::string disk = folder.file("disk");
    std::filesystem::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small disk here";
    }
    const std::string path = disk + "/List.wl";
    TempFolder::put(path, kOld);
    EXPECT_THROW(replace(path, largeContent()), Failure);
    const std::string after = TempFolder::content(path);
    const bool onlyTheList = std::filesystem::directory_iterator(disk)->path() == path &&
                             std::distance(std::filesystem::directory_iterator(disk),
                                           std::filesystem::directory_iterator()) == 1;
    ::umount(disk.c_str());
    EXPECT_EQ(after, kOld);
    EXPECT_TRUE(onlyTheList);
}

TEST(AtomicFile, AReadOnlyFolderLeavesTheOldFile) {
    TempFolder folder;
    const std::string path = folder.file("List.wl");
    TempFolder::put(path, kOld);
    ::chmod(folder.path().c_str(), 0555);
    EXPECT_EXIT(exitWithFailureOfReplacing(path, "new\r\n", becomeAnOrdinaryUser),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(TempFolder::content(path), kOld);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"List.wl"});
}

TEST(AtomicFile, AFolderInTheWayIsNotReplaced) {
    TempFolder folder;
    std::filesystem::create_directory(folder.file("List.wl"));
    EXPECT_THROW(replace(folder.file("List.wl"), "a\r\n"), Failure);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("List.wl")));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"List.wl"});
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissionsAndALinkStaysALink) {
    TempFolder folder;
    const std::string real = folder.file("real.wls");
    TempFolder::put(real, kOld);
    ::chmod(real.c_str(), 0640);
    std::filesystem::create_symlink(real, folder.file("link.wls"));
    replace(folder.file("link.wls"), "new\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.wls")));
    EXPECT_EQ(TempFolder::content(real), "new\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(real.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(AtomicFile, ANameAsLongAsTheSystemAllowsCanBeWritten) {
    TempFolder folder;
    const std::string path = folder.file(std::string(255, 'n'));
    replace(path, "a\r\n");
    EXPECT_EQ(TempFolder::content(path), "a\r\n");
}

namespace {

// What stands at a name, and where a link points, so that a test can see it is untouched.
struct Entry {
    std::filesystem::file_type type;
    std::filesystem::file_type named;  // through links
    std::string link;

    static Entry at(const std::string& path) {
        std::error_code error;
        Entry entry{std::filesystem::symlink_status(path, error).type(),
                    std::filesystem::status(path, error).type(), ""};
        if (entry.type == std::filesystem::file_type::symlink) {
            entry.link = std::filesystem::read_symlink(path).string();
        }
        return entry;
    }
    bool operator==(const Entry&) const = default;
};

// A device of the test's own, the twin of /dev/null. Without the power to make one, a link to the
// real /dev/null, which the test could not replace anyway.
std::string makeNullDevice(const TempFolder& folder) {
    const std::string device = folder.file("null");
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
        std::filesystem::create_symlink("/dev/null", device);
    }
    return device;
}

}  // namespace

TEST(AtomicFile, ReplacesNothingButARegularFileAlsoThroughALink) {
    const struct {
        const char* what;
        void (*make)(const TempFolder& folder, const std::string& path);
    } cases[] = {
        {"a FIFO",
         [](const TempFolder&, const std::string& path) { ::mkfifo(path.c_str(), 0600); }},
        {"a link to a FIFO",
         [](const TempFolder& folder, const std::string& path) {
             ::mkfifo(folder.file("fifo").c_str(), 0600);
             std::filesystem::create_symlink(folder.file("fifo"), path);
         }},
        {"a device",
         [](const TempFolder& folder, const std::string& path) {
             if (::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
                 std::filesystem::create_symlink(makeNullDevice(folder), path);
             }
         }},
        {"a link to a device",
         [](const TempFolder& folder, const std::string& path) {
             std::filesystem::create_symlink(makeNullDevice(folder), path);
         }},
        {"a link to a folder",
         [](const TempFolder& folder, const std::string& path) {
             std::filesystem::create_directory(folder.file("folder"));
             std::filesystem::create_symlink(folder.file("folder"), path);
         }},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string path = folder.file("List.wl");
        c.make(folder, path);
        const Entry before = Entry::at(path);
        const std::vector<std::string> names = folder.names();
        try {
            replace(path, "a\r\n");
            ADD_FAILURE() << c.what << " was replaced";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.what(), "Cannot create file " + path) << c.what;
        }
        EXPECT_EQ(Entry::at(path), before) << c.what;
        EXPECT_NE(before.named, std::filesystem::file_type::regular) << c.what;
        EXPECT_EQ(folder.names(), names) << c.what;
    }
}

TEST(AtomicFile, AFifoThatTakesTheFilesPlaceDuringTheWriteIsNotReplaced) {
    TempFolder folder;
    const std::string path = folder.file("List.wl");
    TempFolder::put(path, kOld);
    {
        AtomicFile file(path);
        file.write("new\r\n");
        std::filesystem::remove(path);
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        EXPECT_THROW(file.commit(), Failure);
    }
    EXPECT_EQ(Entry::at(path).type, std::filesystem::file_type::fifo);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"List.wl"});
}

TEST(AtomicFile, ALeftoverIsARegularFileUnderTheWritersOwnTemporaryName) {
    TempFolder folder;
    const std::vector<std::string> leftovers = {".wavelark-1-0.tmp", ".wavelark-4242-99.tmp"};
    for (const std::string& name : leftovers) {
        TempFolder::put(folder.file(name), std::string(100'000, 'x'));
    }
    const std::vector<std::string> others = {
        ".wavelark--0.tmp",
        ".wavelark-1-.tmp",
        ".wavelark-1-0.tmp.old",
        ".wavelark-a-0.tmp",
        ".wavelark-1-0-0.tmp",
        "x.wavelark-1-0.tmp",
        ".wavelark-1.tmp",
        "List.wl",
        "List.wl.unreadable-20240131-235959",
    };
    for (const std::string& name : others) {
        TempFolder::put(folder.file(name), "not a leftover");
    }
    // Only regular files go: a link keeps what it names, and a folder or FIFO stays too.
    TempFolder outside;
    TempFolder::put(outside.file("mine"), "mine");
    std::filesystem::create_symlink(outside.file("mine"), folder.file(".wavelark-2-0.tmp"));
    std::filesystem::create_directory(folder.file(".wavelark-3-0.tmp"));
    ::mkfifo(folder.file(".wavelark-4-0.tmp").c_str(), 0600);

    AtomicFile::removeLeftovers(folder.path());
    std::vector<std::string> expected = others;
    expected.insert(expected.end(),
                    {".wavelark-2-0.tmp", ".wavelark-3-0.tmp", ".wavelark-4-0.tmp"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.names(), expected);
    EXPECT_EQ(TempFolder::content(outside.file("mine")), "mine");

    EXPECT_NO_THROW(AtomicFile::removeLeftovers(folder.file("no such folder")));
}
