// The real player read and driven by a real AT-SPI client, as a screen reader would, on a session
// bus and an accessibility bus of the test's own.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <optional>

#include "tests/support/playing_process_test.h"

namespace {

class AccessibilityProcessTest : public PlayingProcessTest {
protected:
    void SetUp() override {
        PlayingProcessTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The session lasts while its shell waits for the end of its input; closing that ends
        // the shell, and dbus-run-session then ends the bus.
        bus_.start("dbus-run-session",
                   {"--", "sh", "-c", "echo \"$DBUS_SESSION_BUS_ADDRESS\"; cat"});
        ASSERT_TRUE(bus_.waitForReadyRead(5000)) << "no session bus";
        const QByteArray address = bus_.readLine().trimmed();
        ASSERT_FALSE(address.isEmpty());
        if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
            savedAddress_ = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        // The player started from here, and the client, find the bus in the environment.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        launcher_.start("/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"});
        ASSERT_TRUE(launcher_.waitForStarted(5000)) << "no accessibility bus launcher";
    }

    void TearDown() override {
        PlayingProcessTest::TearDown();
        stop(client_);
        // Without the session bus the launcher ends, and with it the accessibility bus.
        if (bus_.state() != QProcess::NotRunning) {
            bus_.closeWriteChannel();
            bus_.waitForFinished(5000);
        }
        if (!launcher_.waitForFinished(5000)) {
            stop(launcher_);
        }
        if (savedAddress_) {
            qputenv("DBUS_SESSION_BUS_ADDRESS", *savedAddress_);
        } else {
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    }

    static void stop(QProcess& process) {
        if (process.state() == QProcess::NotRunning) {
            return;
        }
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    QProcess bus_;
    QProcess launcher_;
    QProcess client_;
    std::optional<QByteArray> savedAddress_;
};

int secondsAfter(const QString& label, const QString& output) {
    const QRegularExpressionMatch found =
        QRegularExpression(label + QStringLiteral(": (\\d+)")).match(output);
    return found.hasMatch() ? found.captured(1).toInt() : -1;
}

TEST_F(AccessibilityProcessTest, AScreenReaderSelectsALinePlaysItAndSeeksWithThePositionSlider) {
    const QString track = tone("tone.wav", "90");
    QFile list(path("state/wavelark/List.wl"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write((track + "\r\n").toLocal8Bit());
    list.close();

    QProcess& player =
        startPlayer({.busAddress = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")});
    ASSERT_EQ(player.state(), QProcess::Running);
    client_.setProcessChannelMode(QProcess::SeparateChannels);
    // Debian's own Python, which has the AT-SPI bindings, whatever python3 comes first on the path.
    client_.start("/usr/bin/python3", {WAVELARK_ATSPI_CLIENT, QString::number(player.processId())});
    ASSERT_TRUE(client_.waitForFinished(60000)) << "the client did not finish";
    const QString output = QString::fromUtf8(client_.readAllStandardOutput());
    const QString errors = QString::fromUtf8(client_.readAllStandardError());
    ASSERT_EQ(client_.exitCode(), 0) << output.toStdString() << errors.toStdString();

    // The clock counted down from the track's start until the seek to 54 of 90 seconds, and
    // then went on from 36.
    const int before = secondsAfter("clock before", output);
    const int after = secondsAfter("clock after", output);
    EXPECT_GT(before - after, 20) << output.toStdString();
    EXPECT_LE(after, 36) << output.toStdString();
    EXPECT_GT(after, 25) << output.toStdString();
    EXPECT_EQ(player.state(), QProcess::Running);
}

}  // namespace
