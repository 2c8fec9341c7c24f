// Saving List.wl of 100,000 realistic entries the way the player does a second or two after the
// playlist changed: on the window's thread, through the atomic writer, fsync included. Reports
// the median of eleven saves; the goal is well under 50 ms. Run it offscreen:
// QT_QPA_PLATFORM=offscreen bench_list_autosave
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/path_generator.h"
#include "platform/disk_files.h"
#include "tests/support/fake_services.h"
#include "ui/player.h"

namespace {

constexpr int kEntries = 100'000;
constexpr int kRuns = 11;

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QTemporaryDir state;
    FakeServices fakes;
    DiskFiles files{StateDirectory(state.path().toStdString())};
    Player player{fakes.services({.files = &files})};
    for (const std::string& entry : realisticPaths(kEntries)) {
        player.PathList.append(entry);
    }
    std::vector<double> milliseconds;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        player.SaveAutoList();
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - start;
        milliseconds.push_back(elapsed.count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("save of %d entries (SaveAutoList): median %.1f ms (min %.1f, max %.1f)\n",
                kEntries, milliseconds[kRuns / 2], milliseconds.front(), milliseconds.back());
    return 0;
}
