// The real player and the session bus: it uses a bus that runs, and without one it leaves no
// bus behind when it ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <memory>

#include "tests/support/player_process_test.h"

namespace {

constexpr char kBusVariable[] = "DBUS_SESSION_BUS_ADDRESS";

class SessionBusTest : public PlayerProcessTest {
protected:
    // The player inherits this process's environment: it starts with no bus address unless a
    // case gives it one.
    void SetUp() override {
        PlayerProcessTest::SetUp();
        savedAddress_ = qgetenv(kBusVariable);
        hadAddress_ = qEnvironmentVariableIsSet(kBusVariable);
        qunsetenv(kBusVariable);
    }

    void TearDown() override {
        PlayerProcessTest::TearDown();
        if (bus_ != nullptr) {
            bus_->kill();
            bus_->waitForFinished(5000);
        }
        if (hadAddress_) {
            qputenv(kBusVariable, savedAddress_);
        } else {
            qunsetenv(kBusVariable);
        }
    }

    // Starts the player with this process's bus variable, or with none, where the home would
    // give it a bus of its own.
    QProcess& startWithThisBusVariable() {
        return startPlayer({.busAddress = qEnvironmentVariable(kBusVariable)});
    }

    // Starts a session bus of the test's own listening at socket; its address, "" on failure.
    QString startBus(const QString& socket) {
        bus_ = std::make_unique<QProcess>();
        bus_->start("dbus-daemon", {"--session", "--nofork", "--print-address=1",
                                    "--address=unix:path=" + socket});
        if (!bus_->waitForStarted(5000) || !bus_->waitForReadyRead(5000)) {
            return {};
        }
        return QString::fromLatin1(bus_->readLine()).trimmed();
    }

    // The process ids of the connections to the bus at address.
    static QList<qint64> clientsOf(const QString& address) {
        QList<qint64> pids;
        const QRegularExpression uniqueName(QStringLiteral("\"(:[0-9.]+)\""));
        const QRegularExpression pid(QStringLiteral("uint32 ([0-9]+)"));
        auto it = uniqueName.globalMatch(busCall(address, "ListNames", {}));
        while (it.hasNext()) {
            const QRegularExpressionMatch found = pid.match(busCall(
                address, "GetConnectionUnixProcessID", {"string:" + it.next().captured(1)}));
            if (found.hasMatch()) {
                pids << found.captured(1).toLongLong();
            }
        }
        return pids;
    }

    // Whether the player shows up among the bus's connections within five seconds.
    static bool connects(const QProcess& player, const QString& address) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < 5000) {
            if (clientsOf(address).contains(player.processId())) {
                return true;
            }
            QThread::msleep(100);
        }
        return false;
    }

    // The processes, other than this test, that run with the runtime folder made for the test:
    // the player and whatever it started, even where they left its process tree.
    QList<qint64> processesOfTheTestsHome() const {
        const QByteArray marker = "XDG_RUNTIME_DIR=" + QFile::encodeName(path("runtime"));
        QList<qint64> pids;
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
            bool isNumber = false;
            const qint64 pid = entry.toLongLong(&isNumber);
            if (!isNumber || pid == ::getpid()) {
                continue;
            }
            QFile environ("/proc/" + entry + "/environ");
            if (environ.open(QIODevice::ReadOnly) &&
                environ.readAll().split('\0').contains(marker)) {
                pids << pid;
            }
        }
        return pids;
    }

private:
    static QByteArray busCall(const QString& address, const QString& method,
                              const QStringList& arguments) {
        QProcess send;
        send.start("dbus-send",
                   QStringList{"--bus=" + address, "--print-reply", "--dest=org.freedesktop.DBus",
                               "/org/freedesktop/DBus", "org.freedesktop.DBus." + method} +
                       arguments);
        send.waitForFinished(5000);
        return send.readAllStandardOutput();
    }

    QByteArray savedAddress_;
    bool hadAddress_ = false;
    std::unique_ptr<QProcess> bus_;
};

TEST_F(SessionBusTest, WithNoBusThePlayerLeavesNoProcessBehind) {
    // A plain file where the bus socket would be is no bus either.
    for (const bool fileNamedBus : {false, true}) {
        SCOPED_TRACE(fileNamedBus ? "a file named bus" : "nothing named bus");
        if (fileNamedBus) {
            QFile file(path("runtime/bus"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QProcess& player = startWithThisBusVariable();
        ASSERT_FALSE(waitForVisibleWindows(player).isEmpty());
        player.terminate();
        EXPECT_TRUE(finishesWithCodeZero(player, 10000));
        const QList<qint64> left = processesOfTheTestsHome();
        for (const qint64 pid : left) {
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        }
        EXPECT_TRUE(left.isEmpty()) << "processes left running: " << left.size();
    }
}

TEST_F(SessionBusTest, ThePlayerUsesTheBusTheAddressNames) {
    const QString address = startBus(path("session-bus"));
    ASSERT_FALSE(address.isEmpty()) << "the test's bus did not start";
    qputenv(kBusVariable, address.toLocal8Bit());
    EXPECT_TRUE(connects(startWithThisBusVariable(), address));
}

TEST_F(SessionBusTest, WithNoAddressThePlayerUsesTheBusInTheRuntimeFolder) {
    const QString address = startBus(path("runtime/bus"));
    ASSERT_FALSE(address.isEmpty()) << "the test's bus did not start";
    EXPECT_TRUE(connects(startWithThisBusVariable(), address));
}

}  // namespace
