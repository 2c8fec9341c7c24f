// Loading List.wl of a million realistic entries (with the view's rebuild) and saving it, on the
// real files and the real font measure: the median time of five runs and the peak memory each
// adds, against the file's size. Run it offscreen: QT_QPA_PLATFORM=offscreen bench_list_file
#include <sys/wait.h>
#include <unistd.h>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/path_generator.h"
#include "bench/support/real_text_services.h"
#include "platform/disk_files.h"
#include "platform/string_sink.h"
#include "playlist/list_format.h"
#include "ui/player.h"

namespace {

constexpr int kEntries = 1'000'000;
constexpr int kRuns = 5;

// A player on the real files, text measure and collation, with fakes for everything else.
struct DiskPlayer : RealTextServices {
    explicit DiskPlayer(const std::string& stateFolder) : diskFiles(StateDirectory(stateFolder)) {}

    DiskFiles diskFiles;
    Player player{realTextServices({.files = &diskFiles})};
};

// The resident memory of the process, in kB.
long residentKb() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Run {
    double seconds;
    long peakGrowthKb;  // peak resident memory above what the process held before the step
    long peakKb;        // the process's peak resident memory during the step
};

// Times one step and samples the resident memory while it runs, every millisecond: the big
// blocks of a load live for far longer than that.
Run measure(const std::function<void()>& step) {
    const long before = residentKb();
    std::atomic<bool> done = false;
    std::atomic<long> peak = before;
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak.load(), residentKb());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const auto start = std::chrono::steady_clock::now();
    step();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    done = true;
    sampler.join();
    peak = std::max(peak.load(), residentKb());
    return {elapsed.count(), peak - before, peak};
}

void report(const char* what, std::vector<Run> runs, double fileKb) {
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    const Run& median = runs[runs.size() / 2];
    long growth = 0;
    long peak = 0;
    for (const Run& run : runs) {
        growth = std::max(growth, run.peakGrowthKb);
        peak = std::max(peak, run.peakKb);
    }
    std::printf("%s: median %.3f s (min %.3f, max %.3f)\n", what, median.seconds,
                runs.front().seconds, runs.back().seconds);
    std::printf(
        "  memory added at peak %.0f MB = %.2f x file; process peak %.0f MB = %.2f x file\n",
        growth / 1024.0, growth / fileKb, peak / 1024.0, peak / fileKb);
}

// Writes List.wl in a child process: the million strings it takes would leave the heap of this
// one full of freed blocks, in which the measured steps could hide their own growth.
std::size_t writeList(const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        TextList entries;
        for (const std::string& entry : realisticPaths(kEntries)) {
            entries.append(entry);
        }
        StringSink text;
        list_format::write(entries, text);
        std::ofstream(path, std::ios::binary) << text.text;
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::ifstream written(path, std::ios::binary | std::ios::ate);
    return static_cast<std::size_t>(written.tellg());
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir state;
    const std::size_t fileSize = writeList(state.filePath("List.wl").toStdString());
    QGuiApplication application(argc, argv);
    const double fileKb = static_cast<double>(fileSize) / 1024.0;
    std::printf("List.wl: %d entries, %.1f MB\n", kEntries, fileKb / 1024.0);

    std::vector<Run> loads;
    std::vector<Run> saves;
    for (int i = 0; i < kRuns; ++i) {
        auto bench = std::make_unique<DiskPlayer>(state.path().toStdString());
        loads.push_back(measure([&] { bench->player.Button7Click(); }));
        if (bench->player.ViewList.count() != kEntries) {
            std::fprintf(stderr, "loaded %d entries\n", bench->player.ViewList.count());
            return 1;
        }
        saves.push_back(measure([&] { bench->player.FormClose(); }));
    }
    report("load + rebuild (Button7Click)", loads, fileKb);
    report("save (FormClose)", saves, fileKb);
    return 0;
}
