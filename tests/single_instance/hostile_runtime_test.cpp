// The real player under X stays the one instance and stays reachable whatever other users, floods
// of clients or a broken runtime folder do to it, and says on standard error what it cannot do.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "tests/support/player_process_test.h"

namespace {

// The other user: nobody.
constexpr uid_t kOtherUser = 65534;
constexpr int kIdleClients = 1100;
constexpr qint64 kEndlessLineBytes = 300LL << 20;
constexpr qint64 kAllowedGrowthKiB = 40 << 10;

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

class HostileRuntimeTest : public PlayerProcessTest {
public:
    HostileRuntimeTest() : PlayerProcessTest({"tmp"}) {}
    using PlayerProcessTest::path;

    void SetUp() override {
        PlayerProcessTest::SetUp();
        runtime = path("runtime");
    }

    void TearDown() override {
        for (const auto& process : otherUsersProcesses_) {
            process->kill();
            process->waitForFinished(5000);
        }
        for (const int connection : connections) {
            ::close(connection);
        }
        PlayerProcessTest::TearDown();
        if (readOnlyMount) {
            ::umount(encoded(runtime).constData());
        }
    }

    // Starts the player with the runtime folder, the file limit and its own temporary folder.
    QProcess& start(QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel) {
        return startPlayer({.prepare = [this, channels](QProcess& player) {
            QProcessEnvironment environment = player.processEnvironment();
            environment.insert("TMPDIR", path("tmp"));
            if (runtime.isEmpty()) {
                environment.remove("XDG_RUNTIME_DIR");
            } else {
                environment.insert("XDG_RUNTIME_DIR", runtime);
            }
            player.setProcessEnvironment(environment);
            player.setProcessChannelMode(channels);
            if (fileLimit > 0) {
                const rlimit limit{fileLimit, fileLimit};
                player.setChildProcessModifier([limit] { ::setrlimit(RLIMIT_NOFILE, &limit); });
            }
        }});
    }

    // Makes a folder below the home with the mode, owned by the other user when asked.
    void makeFolder(const QString& name, mode_t mode, bool ownedByOtherUser = false) {
        ASSERT_TRUE(QDir(path(".")).mkpath(name));
        if (ownedByOtherUser) {
            ASSERT_EQ(::chown(encoded(path(name)).constData(), kOtherUser, kOtherUser), 0);
        }
        ASSERT_EQ(::chmod(encoded(path(name)).constData(), mode), 0);
    }

    // Starts a program as the other user in the home, which it may then pass through. It runs
    // until it ends or the test does.
    QProcess& asOtherUser(const QStringList& command) {
        ::chmod(encoded(path(".")).constData(), 0711);
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(path("."));
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString id = QString::number(kOtherUser);
        process->start("setpriv",
                       QStringList{"--reuid=" + id, "--regid=" + id, "--clear-groups"} + command);
        process->waitForStarted(5000);
        otherUsersProcesses_.push_back(std::move(process));
        return *otherUsersProcesses_.back();
    }

    // Has the other user take the lock on the file, and keep it until the test ends.
    void lockAsOtherUser(const QString& file) {
        // Without a fork, so that ending the process ends the lock.
        asOtherUser({"flock", "--no-fork", file, "sleep", "60"});
        ASSERT_TRUE(waitUntilLocked(path(file)));
    }

    // Waits until someone holds the lock on the file.
    static bool waitUntilLocked(const QString& file) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < 5000) {
            const int fd = ::open(encoded(file).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
            if (fd >= 0) {
                ::close(fd);
            }
            if (locked) {
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    // A connection to the player's socket in the runtime folder, or -1.
    int connectToPlayer() const {
        const QByteArray socketPath = encoded(runtime + "/wavelark.socket");
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.constData(),
                    std::min(sizeof(address.sun_path) - 1, size_t(socketPath.size())));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // The player's resident memory.
    static qint64 residentKiB(const QProcess& player) {
        QFile status(QStringLiteral("/proc/%1/status").arg(player.processId()));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:")) {
                return line.mid(6).trimmed().split(' ').first().toLongLong();
            }
        }
        return -1;
    }

    // The lines the player wrote to standard error about itself, once it has been quiet a while.
    static QStringList reports(QProcess& player) {
        player.setReadChannel(QProcess::StandardError);
        while (player.waitForReadyRead(700)) {
        }
        QStringList own;
        for (const QString& line :
             QString::fromLocal8Bit(player.readAllStandardError()).split('\n')) {
            if (line.startsWith("wavelark: ")) {
                own << line;
            }
        }
        return own;
    }

    // The XDG_RUNTIME_DIR the players get; empty leaves it unset.
    QString runtime;
    rlim_t fileLimit = 0;
    bool readOnlyMount = false;
    std::vector<int> connections;

private:
    std::vector<std::unique_ptr<QProcess>> otherUsersProcesses_;
};

// Something done to the runtime folder or the running player, after which a later start must
// still find the player.
struct Hostility {
    const char* name;
    bool needsOtherUser;
    // Sets the scene before the player starts.
    std::function<void(HostileRuntimeTest&)> arrange;
    // Acts on the running player and checks what it must not have done.
    std::function<void(HostileRuntimeTest&, const QProcess&)> meanwhile;
};

void PrintTo(const Hostility& hostility, std::ostream* out) {
    *out << hostility.name;
}

class HostileRuntime : public HostileRuntimeTest, public testing::WithParamInterface<Hostility> {};

TEST_P(HostileRuntime, TheFirstStartRunsAndALaterStartBringsItBack) {
    const Hostility& hostility = GetParam();
    if (hostility.needsOtherUser && ::geteuid() != 0) {
        GTEST_SKIP() << "acting as another user needs the superuser";
    }
    if (hostility.arrange) {
        hostility.arrange(*this);
    }
    ASSERT_FALSE(HasFatalFailure());

    QProcess& first = start();
    const QStringList windows = waitForVisibleWindows(first);
    ASSERT_FALSE(windows.isEmpty()) << "the player did not start";
    if (hostility.meanwhile) {
        hostility.meanwhile(*this, first);
    }
    ASSERT_EQ(first.state(), QProcess::Running);
    QProcess::execute("xdotool", {"windowunmap", "--sync", windows.first()});
    ASSERT_TRUE(visibleWindowsOf(first).isEmpty());

    QProcess& second = start();
    EXPECT_FALSE(waitForVisibleWindows(first, ".", 2500).isEmpty())
        << "a later start did not bring the player back";
    EXPECT_TRUE(finishesWithCodeZero(second, 5000));
    EXPECT_EQ(first.state(), QProcess::Running);
}

const Hostility kHostilities[] = {
    {"SharedFolderWhereAnotherUserHoldsTheLockAndLeftAFileAsTheSocket",
     true,
     [](HostileRuntimeTest& test) {
         test.makeFolder("shared", 01777);
         test.runtime = test.path("shared");
         ASSERT_TRUE(test.asOtherUser({"sh", "-c", "echo planted > shared/wavelark.socket"})
                         .waitForFinished(5000));
         test.lockAsOtherUser("shared/wavelark.lock");
     },
     {}},
    {"FolderOfAnotherUserWhoHoldsTheLock",
     true,
     [](HostileRuntimeTest& test) {
         test.makeFolder("theirs", 0700, true);
         test.runtime = test.path("theirs");
         test.lockAsOtherUser("theirs/wavelark.lock");
     },
     {}},
    {"LinkAsTheLock", false,
     [](HostileRuntimeTest& test) {
         ASSERT_EQ(::symlink(encoded(test.path("link-target")).constData(),
                             encoded(test.path("runtime/wavelark.lock")).constData()),
                   0);
     },
     [](HostileRuntimeTest& test, const QProcess&) {
         EXPECT_FALSE(QFileInfo::exists(test.path("link-target"))) << "the lock followed the link";
     }},
    {"IdleClientsBeyondTheFileLimit", false,
     [](HostileRuntimeTest& test) { test.fileLimit = 1024; },
     [](HostileRuntimeTest& test, const QProcess&) {
         rlimit own{};
         ::getrlimit(RLIMIT_NOFILE, &own);
         own.rlim_cur = std::max<rlim_t>(own.rlim_cur, std::min<rlim_t>(own.rlim_max, 4096));
         ::setrlimit(RLIMIT_NOFILE, &own);
         for (int i = 0; i < kIdleClients; ++i) {
             const int connection = test.connectToPlayer();
             if (connection >= 0) {
                 test.connections.push_back(connection);
             }
         }
         QThread::msleep(500);
     }},
    {"EndlessLine",
     false,
     {},
     [](HostileRuntimeTest& test, const QProcess& player) {
         const qint64 before = HostileRuntimeTest::residentKiB(player);
         const int connection = test.connectToPlayer();
         ASSERT_GE(connection, 0);
         test.connections.push_back(connection);
         const timeval sendTimeout{5, 0};
         ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof(sendTimeout));
         const std::vector<char> chunk(1 << 20, 'x');
         qint64 sent = 0;
         QElapsedTimer elapsed;
         elapsed.start();
         while (sent < kEndlessLineBytes && elapsed.elapsed() < 30000) {
             const ssize_t written = ::send(connection, chunk.data(), chunk.size(), MSG_NOSIGNAL);
             if (written <= 0) {
                 break;
             }
             sent += written;
         }
         EXPECT_LT(sent, kEndlessLineBytes) << "the player kept reading the line";
         EXPECT_LT(HostileRuntimeTest::residentKiB(player) - before, kAllowedGrowthKiB);
     }},
    {"MissingRuntimeFolder",
     false,
     [](HostileRuntimeTest& test) { test.runtime = "/no/such/folder"; },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostileRuntime, testing::ValuesIn(kHostilities),
                         [](const testing::TestParamInfo<Hostility>& info) {
                             return std::string(info.param.name);
                         });

// A runtime folder in which the player cannot do its part, and whether a later start runs into
// the same trouble and says so too.
struct Trouble {
    const char* name;
    std::function<void(HostileRuntimeTest&)> arrange;
    bool laterStartReports;
};

void PrintTo(const Trouble& trouble, std::ostream* out) {
    *out << trouble.name;
}

class RuntimeTrouble : public HostileRuntimeTest, public testing::WithParamInterface<Trouble> {};

TEST_P(RuntimeTrouble, ThePlayerRunsAndSaysWhyInOneLine) {
    const Trouble& trouble = GetParam();
    trouble.arrange(*this);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }

    QProcess& first = start(QProcess::SeparateChannels);
    EXPECT_FALSE(waitForVisibleWindows(first).isEmpty()) << "the player did not start";
    EXPECT_EQ(reports(first).size(), 1) << "the player should say once what it cannot do";
    if (trouble.laterStartReports) {
        // Its files were not handed over: it fails.
        QProcess& second = start(QProcess::SeparateChannels);
        ASSERT_TRUE(second.waitForFinished(5000));
        EXPECT_EQ(second.exitCode(), 1);
        EXPECT_EQ(reports(second).size(), 1) << "a later start should say why it found no player";
    }
}

const Trouble kTroubles[] = {
    {"SocketPathTooLongForAnAddress",
     [](HostileRuntimeTest& test) {
         const QString deep = "runtime/" + QString(110, 'd');
         test.makeFolder(deep, 0700);
         test.runtime = test.path(deep);
     },
     true},
    {"ReadOnlyRuntimeFolder",
     [](HostileRuntimeTest& test) {
         // The superuser writes through permissions; a read-only mount stops even it.
         const QByteArray folder = encoded(test.runtime);
         if (::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0) {
             GTEST_SKIP() << "cannot make a read-only mount here";
         }
         test.readOnlyMount = true;
         ASSERT_EQ(::mount(nullptr, folder.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                           nullptr),
                   0);
     },
     false},
    {"NoPrivateFolderAtAll",
     [](HostileRuntimeTest& test) {
         test.makeFolder("shared", 01777);
         test.runtime = test.path("shared");
         const QString fallback = test.path("tmp/wavelark-" + QString::number(::geteuid()));
         ASSERT_EQ(
             ::symlink(encoded(test.path("runtime")).constData(), encoded(fallback).constData()),
             0);
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Cases, RuntimeTrouble, testing::ValuesIn(kTroubles),
                         [](const testing::TestParamInfo<Trouble>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
