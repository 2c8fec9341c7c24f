// Started without some of its descriptors 0 to 2, the real player runs with /dev/null on each of
// them, so that nothing it opens later lands there.
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/player_process_test.h"

namespace {

struct Missing {
    const char* name;
    std::vector<int> descriptors;
};

void PrintTo(const Missing& missing, std::ostream* out) {
    *out << missing.name;
}

class StartedWithout : public PlayerProcessTest, public testing::WithParamInterface<Missing> {};

TEST_P(StartedWithout, RunsWithDevNullInTheirPlace) {
    const std::vector<int> missing = GetParam().descriptors;
    QProcess& player = startPlayer({.prepare = [missing](QProcess& process) {
        process.setChildProcessModifier([missing] {
            for (const int fd : missing) {
                ::close(fd);
            }
        });
    }});
    // By the time the window shows, the player has opened its files and its display connection.
    ASSERT_FALSE(waitForVisibleWindows(player, "Wavelark").isEmpty());
    for (const int fd : missing) {
        const QString link = QString("/proc/%1/fd/%2").arg(player.processId()).arg(fd);
        EXPECT_EQ(QFile::symLinkTarget(link).toStdString(), "/dev/null") << "descriptor " << fd;
    }
}

INSTANTIATE_TEST_SUITE_P(Descriptors, StartedWithout,
                         testing::Values(Missing{"Input", {0}}, Missing{"AllThree", {0, 1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
