// An evening with Orca: the real player and the real screen reader on an X server of the test's
// own with a window manager, a session bus and an accessibility bus, Orca speaking into its debug
// log, which the test reads after each key as a listener would hear it.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cstdlib>
#include <memory>

#include "tests/screen_reader_process/orca_log.h"
#include "tests/support/child_process.h"
#include "tests/support/own_display.h"
#include "tests/support/playing_process_test.h"
#include "tests/support/private_bus.h"

namespace {

// Orca's own settings, read from its preferences folder: no speech server (its words still go to
// the debug log), and a log written line by line, so that it can be read while Orca runs.
constexpr char kOrcaCustomizations[] =
    "import orca.debug\n"
    "import orca.settings\n"
    "orca.settings.speechServerFactory = 'no-speech-server'\n"
    "orca.settings.speechFactoryModules = []\n"
    "orca.debug.debugFile.reconfigure(line_buffering=True)\n";

constexpr int kWaitMs = 5000;
// Starts take longer: the player's and Orca's, under a sanitizer and a busy machine.
constexpr int kStartMs = 15000;

QRegularExpression spoken(const QString& pattern) {
    return QRegularExpression(QStringLiteral("SPEECH OUTPUT: '") + pattern);
}

// The title strip and the clock are labels whose names Orca hears change.
QRegularExpression labelNamed(const QString& pattern) {
    return QRegularExpression(QStringLiteral("accessible-name for \\[label \\| ") + pattern);
}

const QRegularExpression kClockTick = labelNamed(QStringLiteral("\\d\\d:\\d\\d:\\d\\d\\]"));
const QRegularExpression kFocusOnTheList(
    QStringLiteral("Changing locusOfFocus from .* to \\[list( item)? \\|"));

class ScreenReaderProcessTest : public PlayingProcessTest {
protected:
    ScreenReaderProcessTest() : PlayingProcessTest({"orca"}) {}

    void SetUp() override {
        PlayingProcessTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        bus_ = std::make_unique<PrivateBus>(sessionBusSocket());
        ASSERT_TRUE(bus_->isRunning()) << "no session bus";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", path("."));
        environment.insert("XDG_RUNTIME_DIR", path("runtime"));
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus_->address());
        launcher_.setProcessEnvironment(environment);
        launcher_.start("/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"});
        ASSERT_TRUE(launcher_.waitForStarted(kWaitMs)) << "no accessibility bus launcher";

        QFile customizations(path("orca/orca-customizations.py"));
        ASSERT_TRUE(customizations.open(QIODevice::WriteOnly));
        customizations.write(kOrcaCustomizations);
        customizations.close();
        orca_.setProcessEnvironment(environment);
        orca_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        orca_.setStandardOutputFile(QProcess::nullDevice());
        orca_.start("/usr/bin/orca",
                    {"--user-prefs", path("orca"), "--debug-file", path("orca/debug.log")});
        ASSERT_TRUE(orca_.waitForStarted(kWaitMs)) << "Orca did not start";
        log_ = std::make_unique<OrcaLog>(path("orca/debug.log"));
        ASSERT_TRUE(log_->waitFor(QRegularExpression("ORCA: Starting registry"), kStartMs))
            << "Orca did not come up:\n"
            << log_->all().toStdString();
    }

    void TearDown() override {
        PlayingProcessTest::TearDown();
        stop(orca_);
        stop(launcher_);
        bus_.reset();
    }

    static void stop(QProcess& process) {
        if (process.state() == QProcess::NotRunning) {
            return;
        }
        process.terminate();
        if (!process.waitForFinished(kWaitMs)) {
            process.kill();
            process.waitForFinished(kWaitMs);
        }
    }

    // Types keys into the window and waits for Orca to log what is wanted.
    testing::AssertionResult type(const QStringList& keys, const QRegularExpression& wanted) {
        if (testing::AssertionResult typed = pressKeys(window_, keys); !typed) {
            return typed;
        }
        return waitFor(wanted, keys.join(' '));
    }

    testing::AssertionResult waitFor(const QRegularExpression& wanted, const QString& after) {
        if (log_->waitFor(wanted, kWaitMs)) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure()
               << "after " << after.toStdString() << ", Orca never logged "
               << wanted.pattern().toStdString()
               << "; it said: " << log_->spokenSince().join(" | ").toStdString();
    }

    std::unique_ptr<PrivateBus> bus_;
    QProcess launcher_;
    QProcess orca_;
    std::unique_ptr<OrcaLog> log_;
    QString window_;
};

int numberIn(const QString& text) {
    const QRegularExpressionMatch found = QRegularExpression("(\\d+)").match(text);
    return found.hasMatch() ? found.captured(1).toInt() : -1;
}

TEST_F(ScreenReaderProcessTest, AListenerKeepsTheFocusHearsUnitsAndReachesTheButtons) {
    QFile list(path("state/wavelark/List.wl"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    for (const auto& [name, seconds] : {std::pair{"a.wav", "4"}, {"b.wav", "3"}, {"c.wav", "4"}}) {
        list.write((tone(name, seconds) + "\r\n").toLocal8Bit());
    }
    list.close();

    QProcess& player = startPlayer({.prepare = [](QProcess& process) {
        QProcessEnvironment environment = process.processEnvironment();
        environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        process.setProcessEnvironment(environment);
    }});
    const QStringList windows = waitForVisibleWindows(player, "wavelark");
    ASSERT_FALSE(windows.isEmpty()) << "no window";
    window_ = windows.first();
    // The window manager gives the new window the focus, and Orca reads the list that has it.
    ASSERT_TRUE(log_->waitFor(spoken("List with 3 items"), kStartMs))
        << "Orca did not follow the player's focus";

    // Play the first line, and let the clock tick once, so that the position is under way. The
    // first play loads the engine.
    ASSERT_TRUE(pressKeys(window_, {"x"}));
    ASSERT_TRUE(log_->waitFor(kClockTick, kStartMs)) << "the first line did not play";

    // Position is read in seconds, and the once-a-second update does not read it again.
    ASSERT_TRUE(type({"Tab"}, spoken("Position slider")));
    const QStringList position = log_->spokenSince();
    EXPECT_LT(numberIn(position.last()), 4) << position.join(" | ").toStdString();
    ASSERT_TRUE(waitFor(kClockTick, "the position slider took the focus"));
    ASSERT_TRUE(waitFor(kClockTick, "the first tick on the position slider"));
    EXPECT_FALSE(log_->heardSince(QRegularExpression("accessible-value for \\[slider")))
        << "the tick sent the position's value";
    EXPECT_EQ(log_->spokenSince(), QStringList());

    // The focus on Volume survives a track change; Up is then read as a percentage.
    ASSERT_TRUE(type({"Tab"}, spoken("Volume slider 20")));
    ASSERT_TRUE(waitFor(labelNamed("2\\. b\\.wav"), "the focus on the volume slider"));
    ASSERT_TRUE(type({"Up"}, spoken("\\d+\\.?'")));
    EXPECT_FALSE(log_->heardSince(kFocusOnTheList)) << "the track change moved Orca's focus";
    EXPECT_EQ(numberIn(log_->spokenSince().last()), 20);

    // The menu's items are still read after a track change while it is open.
    ASSERT_TRUE(type({"Menu"}, spoken("Add")));
    ASSERT_TRUE(waitFor(labelNamed("3\\. c\\.wav"), "the menu opened"));
    ASSERT_TRUE(type({"Down"}, spoken("Open Play List")));
    EXPECT_FALSE(log_->heardSince(kFocusOnTheList)) << "the track change left the menu";
    ASSERT_TRUE(type({"Escape"}, spoken("Volume slider")));

    // Stop; Tab then reaches the Play button, read with the state, and Space on it plays again,
    // as Orca's "where am I" then says.
    ASSERT_TRUE(type({"z", "Tab", "Tab"}, spoken("Play push button")));
    ASSERT_TRUE(waitFor(spoken("Stopped"), "the Play button took the focus"));
    ASSERT_TRUE(type({"space"}, kClockTick));
    ASSERT_TRUE(type({"KP_Enter"}, spoken("Play push button.*Playing 3\\. c\\.wav")));
    EXPECT_EQ(player.state(), QProcess::Running);
}

}  // namespace

// Orca follows the focus that a window manager gives; on a display of the test's own it meets no
// other test's windows.
int main(int argc, char** argv) {
    return runTestsOnOwnDisplay(argc, argv, [] {
        const ChildProcess windowManager("/usr/bin/openbox", {});
        return RUN_ALL_TESTS();
    });
}
