// The real player meets things in its state folder that are not the files it wrote: FIFOs,
// devices and links to them, a list it may not read, the temporary files of a save that was
// killed. Whatever it meets, its window shows, the end of the session closes it, and nothing that
// is not one of its own files is replaced or lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>

#include "tests/support/player_process_test.h"

namespace {

namespace fs = std::filesystem;

// Three entries in the form the player writes.
const std::string kSaved = "/music/first.mp3\r\n/music/second.mp3\r\nrelative/third.ogg\r\n";

// The folders of one case: the player's state folder, and a place outside it.
struct Home {
    fs::path state;
    fs::path outside;
};

struct HostileCase {
    const char* name;
    // Puts the hostile files in place; returns why the case cannot run here, or "".
    std::function<std::string(const Home&)> prepare;
    // Runs the player as the superuser without its power to read and write any file, so that a
    // file's mode stops it as it stops an ordinary user.
    bool bareSuperuser = false;
    // Looks at what the closed player left.
    std::function<void(const Home&)> check;
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

bool isRoot() {
    return ::geteuid() == 0;
}

void put(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::file_type typeOf(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type();
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::string makeFifo(const fs::path& path) {
    return ::mkfifo(path.c_str(), 0600) == 0 ? "" : "cannot make a FIFO here";
}

// A device of its own, the twin of /dev/null, so that the real one is never at stake. Without the
// power to make one, an ordinary user links to the real /dev/null, which the player could not
// replace anyway; the superuser, who could, skips the case.
std::string linkToADevice(const Home& home) {
    const fs::path device = home.outside / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
        if (isRoot()) {
            return "cannot make a device here";
        }
        fs::create_symlink("/dev/null", device);
    }
    fs::create_symlink(device, home.state / "List.wl");
    return "";
}

// The FIFO is still there as it was, beside the list the player wrote.
void theFifoStays(const Home& home, const std::string& name) {
    EXPECT_EQ(typeOf(home.state / name), fs::file_type::fifo);
    EXPECT_EQ(namesIn(home.state), (std::set<std::string>{name, "List.wl"}));
}

const HostileCase kCases[] = {
    {"ListLinkedToAFifo",
     [](const Home& home) {
         const std::string why = makeFifo(home.outside / "fifo");
         fs::create_symlink(home.outside / "fifo", home.state / "List.wl");
         return why;
     },
     false,
     [](const Home& home) {
         EXPECT_EQ(fs::read_symlink(home.state / "List.wl"), home.outside / "fifo");
         EXPECT_EQ(typeOf(home.outside / "fifo"), fs::file_type::fifo);
         EXPECT_EQ(namesIn(home.state), std::set<std::string>{"List.wl"});
     }},
    {"ListLinkedToADevice", linkToADevice, false,
     [](const Home& home) {
         EXPECT_EQ(fs::read_symlink(home.state / "List.wl"), home.outside / "null");
         struct stat status {};
         ASSERT_EQ(::stat((home.outside / "null").c_str(), &status), 0);
         EXPECT_TRUE(S_ISCHR(status.st_mode));
         EXPECT_EQ(status.st_rdev, ::makedev(1, 3));
         EXPECT_EQ(namesIn(home.state), std::set<std::string>{"List.wl"});
     }},
    {"ListIsAFifo", [](const Home& home) { return makeFifo(home.state / "List.wl"); }, false,
     [](const Home& home) { theFifoStays(home, "List.wl"); }},
    {"AddNameIsAFifo", [](const Home& home) { return makeFifo(home.state / "Dir.ini"); }, false,
     [](const Home& home) { theFifoStays(home, "Dir.ini"); }},
    {"PlayListNameIsAFifo", [](const Home& home) { return makeFifo(home.state / "Plst2.ini"); },
     false, [](const Home& home) { theFifoStays(home, "Plst2.ini"); }},
    {"UnreadableList",
     [](const Home& home) {
         put(home.state / "List.wl", kSaved);
         fs::permissions(home.state / "List.wl", fs::perms::none);
         return std::string();
     },
     true,
     [](const Home& home) {
         // The old list is kept beside the new session's (empty) list.
         std::set<std::string> names = namesIn(home.state);
         ASSERT_EQ(names.size(), 2u);
         ASSERT_EQ(names.erase("List.wl"), 1u);
         const std::string aside = *names.begin();
         EXPECT_TRUE(QRegularExpression(QStringLiteral("^List\\.wl\\.unreadable-\\d{8}-\\d{6}$"))
                         .match(QString::fromStdString(aside))
                         .hasMatch())
             << aside;
         fs::permissions(home.state / aside, fs::perms::owner_read);
         EXPECT_EQ(content(home.state / aside), kSaved);
         EXPECT_EQ(typeOf(home.state / "List.wl"), fs::file_type::regular);
         EXPECT_EQ(content(home.state / "List.wl"), "");
     }},
    {"LeftoverTemporaryFiles",
     [](const Home& home) {
         put(home.state / ".wavelark-4242-0.tmp", std::string(1 << 20, 'x'));
         put(home.state / ".wavelark-4242-17.tmp", "/music/a.mp3\r\n");
         // Only the player's own regular files go: not what a link names, not a folder, not
         // another name.
         put(home.outside / "mine.txt", "mine");
         fs::create_symlink(home.outside / "mine.txt", home.state / ".wavelark-9-0.tmp");
         fs::create_directory(home.state / ".wavelark-8-0.tmp");
         put(home.state / ".wavelark-x-0.tmp", "not ours");
         put(home.state / "notes.tmp", "not ours");
         return std::string();
     },
     false,
     [](const Home& home) {
         EXPECT_EQ(namesIn(home.state),
                   (std::set<std::string>{".wavelark-8-0.tmp", ".wavelark-9-0.tmp",
                                          ".wavelark-x-0.tmp", "List.wl", "notes.tmp"}));
         EXPECT_EQ(typeOf(home.state / ".wavelark-9-0.tmp"), fs::file_type::symlink);
         EXPECT_EQ(content(home.outside / "mine.txt"), "mine");
     }},
};

class HostileFilesTest : public PlayerProcessTest, public testing::WithParamInterface<HostileCase> {
protected:
    HostileFilesTest() : PlayerProcessTest({"state/wavelark", "outside"}) {}

    Home home() const {
        return {QFile::encodeName(path("state/wavelark")).toStdString(),
                QFile::encodeName(path("outside")).toStdString()};
    }
};

TEST_P(HostileFilesTest, TheWindowShowsTheSessionEndsAndNothingOfOthersIsReplaced) {
    const HostileCase& c = GetParam();
    const std::string why = c.prepare(home());
    if (!why.empty()) {
        GTEST_SKIP() << why;
    }
    QStringList launcher;
    if (c.bareSuperuser && isRoot()) {
        launcher = {"setpriv", "--bounding-set=-dac_override,-dac_read_search", "--"};
    }
    QProcess& player = startPlayer({.launcher = launcher});
    ASSERT_FALSE(waitForVisibleWindows(player, ".", 5000).isEmpty()) << "no window";
    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    ASSERT_TRUE(finishesWithCodeZero(player, 5000)) << "the player did not end";
    c.check(home());
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFilesTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
