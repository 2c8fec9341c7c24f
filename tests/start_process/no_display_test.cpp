// Without a display the real player says so in one line and ends with code 1, leaving nothing
// that makes the next start think a player runs.
#include <QByteArray>
#include <QProcess>

#include "tests/support/player_process_test.h"

namespace {

class NoDisplay : public PlayerProcessTest {
protected:
    // Starts the player with DISPLAY as given (unset for an empty value), its error output kept.
    QProcess& startWithDisplay(const QByteArray& display) {
        const QByteArray real = qgetenv("DISPLAY");
        if (display.isEmpty()) {
            qunsetenv("DISPLAY");
        } else {
            qputenv("DISPLAY", display);
        }
        QProcess& player = startPlayer({.prepare = [](QProcess& process) {
            process.setProcessChannelMode(QProcess::SeparateChannels);
        }});
        qputenv("DISPLAY", real);
        return player;
    }
};

TEST_F(NoDisplay, EndsWithOneLineAndCodeOneThenTheNextStartRuns) {
    for (const QByteArray& display : {QByteArray(":4711"), QByteArray()}) {
        SCOPED_TRACE(display.constData());
        QProcess& player = startWithDisplay(display);
        ASSERT_TRUE(player.waitForFinished(10000));
        EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(player.exitCode(), 1);
        const QList<QByteArray> lines = player.readAllStandardError().trimmed().split('\n');
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').constData();
        EXPECT_TRUE(lines.front().startsWith("wavelark: cannot open the display"))
            << lines.front().constData();
    }
    QProcess& player = startPlayer();
    EXPECT_FALSE(waitForVisibleWindows(player, "Wavelark").isEmpty());
}

}  // namespace
