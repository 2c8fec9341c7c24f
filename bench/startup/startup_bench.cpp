// The whole program from its start to its main window showing a List.wl of 100,000 realistic
// entries, and with an empty one for comparison: the median of ten starts each, in fresh state
// and runtime folders. Run it under X: xvfb-run -a bench_startup
#include <signal.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "bench/support/path_generator.h"
#include "platform/string_sink.h"
#include "playlist/list_format.h"
#include "playlist/text_list.h"

namespace {

constexpr int kEntries = 100'000;
constexpr int kStarts = 10;
constexpr int kTimeoutMs = 20'000;

std::string listText(int count) {
    TextList entries;
    for (const std::string& entry : realisticPaths(count)) {
        entries.append(entry);
    }
    StringSink text;
    list_format::write(entries, text);
    return text.text;
}

bool hasVisibleWindow(qint64 pid) {
    QProcess search;
    search.start("xdotool",
                 {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "."});
    search.waitForFinished(5000);
    return !search.readAllStandardOutput().trimmed().isEmpty();
}

// Milliseconds from the start of the process to its window being mapped, or -1.
double timeToWindow(const std::string& list) {
    QTemporaryDir home;
    QDir(home.path()).mkpath("state/wavelark");
    QDir(home.path()).mkpath("runtime");
    ::chmod(QFile::encodeName(home.filePath("runtime")).constData(), 0700);
    std::ofstream(home.filePath("state/wavelark/List.wl").toStdString(), std::ios::binary) << list;

    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_STATE_HOME", home.filePath("state"));
    environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    environment.remove("QT_QPA_PLATFORM");
    player.setProcessEnvironment(environment);
    player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer elapsed;
    elapsed.start();
    player.start(WAVELARK_BINARY, {});
    player.waitForStarted(5000);
    double shown = -1;
    while (elapsed.elapsed() < kTimeoutMs && player.state() == QProcess::Running) {
        if (hasVisibleWindow(player.processId())) {
            shown = static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
            break;
        }
    }
    ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
    if (!player.waitForFinished(10'000)) {
        player.kill();
        player.waitForFinished();
    }
    return shown;
}

// Prints the median time to the window for a list of count entries; false when it never showed.
bool report(int count) {
    const std::string list = listText(count);
    std::vector<double> times;
    for (int i = 0; i < kStarts; ++i) {
        const double ms = timeToWindow(list);
        if (ms < 0) {
            std::fprintf(stderr, "the window did not show\n");
            return false;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "start to window, %6d entries (%.1f MB List.wl): median %.0f ms (min %.0f, max "
        "%.0f) over %d starts\n",
        count, static_cast<double>(list.size()) / (1024 * 1024), times[times.size() / 2],
        times.front(), times.back(), kStarts);
    return true;
}

}  // namespace

int main() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "needs an X display: run it under xvfb-run\n");
        return 1;
    }
    return report(kEntries) && report(0) ? 0 : 1;
}
