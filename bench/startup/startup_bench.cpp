// The whole program from exec to its main window, against a floor: an empty frameless Qt window of
// the player's size that the benchmark builds itself. One run alternates the floor, the floor
// showing one line of text (what any text costs), the player with an empty List.wl and the player
// with 100,000 realistic entries, each start in a fresh home, and reports medians and their ratios
// to the floor: time to the first MapNotify, resident and proportional memory two seconds after
// the window mapped, CPU time until the process is idle, and the player's start-up timeline. Then
// the first Play and the ones after it, each in a fresh player. Run it under X:
// xvfb-run -a -s "-screen 0 1280x1024x24" bench_startup [runs [--starts-only]]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/startup/first_play.h"
#include "bench/startup/map_watch.h"
#include "bench/startup/process_usage.h"
#include "bench/support/path_generator.h"
#include "platform/string_sink.h"
#include "playlist/list_format.h"
#include "playlist/text_list.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kEntries = 100'000;
constexpr int kDefaultRuns = 7;
constexpr int kPlaysPerProcess = 6;
constexpr auto kMapTimeout = std::chrono::seconds(20);
// Memory is read this long after the window mapped.
constexpr auto kMemoryAfterMap = std::chrono::seconds(2);
// The process is idle once a span this long has cost it less CPU than kIdleCpu.
constexpr auto kIdleSpan = std::chrono::milliseconds(400);
constexpr auto kIdleCpu = std::chrono::milliseconds(2);
constexpr auto kSampleEvery = std::chrono::milliseconds(10);
constexpr auto kIdleTimeout = std::chrono::seconds(15);
constexpr char kPlaysRun[] = "--plays";
constexpr char kWithPointer[] = "pointer";
constexpr char kKeysAlone[] = "keys";
// A user's moment between choosing a line and playing it.
constexpr int kUserPauseMs = 1000;
// The later Plays' median before the engine moved into a library of its own, with the engine
// made as the player started.
constexpr double kLandedLaterPlayMs = 21.7;
// The player's own start-up marks, written to standard error when WAVELARK_TIMELINE is set. The
// timeline shows any other mark the player writes under its own name.
constexpr char kTimelinePrefix[] = "wavelark: timeline ";
const std::map<std::string, std::string> kMarkLabels = {
    {"main", "main"},
    {"application", "QApplication built"},
    {"window", "player and window built"},
    {"created", "FormCreate done"},
    {"shown", "show"},
    {"desktop", "painted, bus next"},
    {"mpris", "MPRIS published"},
};
constexpr char kStartsOnly[] = "--starts-only";

double median(std::vector<double> values) {
    if (values.empty()) {
        return -1;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string listText(int count) {
    TextList entries;
    for (const std::string& entry : realisticPaths(count)) {
        entries.append(entry);
    }
    StringSink text;
    list_format::write(entries, text);
    return text.text;
}

// A fresh home: runtime folder (mode 0700), state, config and cache, and the automatic playlist.
class Home {
public:
    explicit Home(const std::string& list) {
        for (const char* folder : {"runtime", "state/wavelark", "config", "cache"}) {
            QDir(dir_.path()).mkpath(folder);
        }
        ::chmod(path("runtime").c_str(), 0700);
        std::ofstream(path("state/wavelark/List.wl"), std::ios::binary) << list;
    }

    std::string path(const std::string& name) const {
        return QDir(dir_.path()).filePath(QString::fromStdString(name)).toStdString();
    }

    // The environment of a program started in this home, with the player's timeline on.
    std::vector<std::string> environment() const {
        std::vector<std::string> result;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            if (name != "HOME" && name != "QT_QPA_PLATFORM" && name.rfind("XDG_", 0) != 0) {
                result.push_back(text);
            }
        }
        result.push_back("HOME=" + dir_.path().toStdString());
        result.push_back("XDG_RUNTIME_DIR=" + path("runtime"));
        result.push_back("XDG_STATE_HOME=" + path("state"));
        result.push_back("XDG_CONFIG_HOME=" + path("config"));
        result.push_back("XDG_CACHE_HOME=" + path("cache"));
        result.push_back("WAVELARK_TIMELINE=1");
        return result;
    }

    std::string outputFile() const { return path("output.txt"); }

private:
    QTemporaryDir dir_;
};

std::vector<char*> pointersTo(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Starts command in home with standard output and error in the home's output file; -1 on failure.
pid_t spawn(std::vector<std::string> command, const Home& home) {
    std::vector<std::string> environment = home.environment();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, home.outputFile().c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, command.front().c_str(), &actions, nullptr,
                                  pointersTo(command).data(), pointersTo(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Ends pid as the desktop would, then for good when it does not go.
void end(pid_t pid) {
    ::kill(pid, SIGTERM);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (::waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Waits for pid to end by itself; whether it ended with code 0.
bool finishes(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct StartFigures {
    double mapMs = 0;
    double cpuMs = 0;
    process_usage::Memory memory;
    // The player's marks in milliseconds after exec.
    std::map<std::string, double> marks;
};

// The player's timeline marks in its output, as milliseconds after started.
std::map<std::string, double> marksIn(const std::string& output, Clock::time_point started) {
    std::map<std::string, double> marks;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(kTimelinePrefix, 0) != 0) {
            continue;
        }
        std::istringstream fields(line.substr(std::strlen(kTimelinePrefix)));
        std::string name;
        long long nanoseconds = 0;
        if (fields >> name >> nanoseconds) {
            const Clock::time_point at{std::chrono::nanoseconds(nanoseconds)};
            marks[name] = Milliseconds(at - started).count();
        }
    }
    return marks;
}

// Follows pid from its window mapping until it is idle and its memory has been read.
bool followUntilIdle(pid_t pid, Clock::time_point mapped, StartFigures& figures) {
    std::deque<std::pair<Clock::time_point, std::chrono::nanoseconds>> samples;
    bool idle = false;
    bool memoryRead = false;
    while (!idle || !memoryRead) {
        const Clock::time_point now = Clock::now();
        if (now - mapped > kIdleTimeout) {
            return false;
        }
        const auto cpu = process_usage::cpuTime(pid);
        if (!cpu) {
            return false;
        }
        samples.emplace_back(now, *cpu);
        while (samples.size() > 1 && now - samples[1].first >= kIdleSpan) {
            samples.pop_front();
        }
        if (!idle && now - samples.front().first >= kIdleSpan &&
            *cpu - samples.front().second < kIdleCpu) {
            idle = true;
            figures.cpuMs = Milliseconds(samples.front().second).count();
        }
        if (!memoryRead && now - mapped >= kMemoryAfterMap) {
            const auto memory = process_usage::memory(pid);
            if (!memory) {
                return false;
            }
            figures.memory = *memory;
            memoryRead = true;
        }
        std::this_thread::sleep_for(kSampleEvery);
    }
    return true;
}

// One start of program in a fresh home whose automatic playlist is list.
std::optional<StartFigures> measureStart(const std::string& program, const std::string& list,
                                         MapWatch& watch) {
    const Home home(list);
    watch.drain();
    const Clock::time_point started = Clock::now();
    const pid_t pid = spawn({program}, home);
    if (pid < 0) {
        return std::nullopt;
    }
    const auto mapped = watch.waitForFirstMap(pid, started + kMapTimeout);
    StartFigures figures;
    const bool followed = mapped && followUntilIdle(pid, *mapped, figures);
    end(pid);
    if (!followed) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(),
                     mapped ? "did not settle" : "the window did not map");
        std::fputs(readFile(home.outputFile()).c_str(), stderr);
        return std::nullopt;
    }
    figures.mapMs = Milliseconds(*mapped - started).count();
    figures.marks = marksIn(readFile(home.outputFile()), started);
    return figures;
}

// Every figure of one kind of start, over the runs.
struct Series {
    std::string name;
    std::string program;
    std::string list;
    std::vector<StartFigures> runs;

    double medianOf(double StartFigures::*figure) const {
        std::vector<double> values;
        for (const StartFigures& run : runs) {
            values.push_back(run.*figure);
        }
        return median(values);
    }
    double medianMemory(double process_usage::Memory::*figure) const {
        std::vector<double> values;
        for (const StartFigures& run : runs) {
            values.push_back(run.memory.*figure);
        }
        return median(values);
    }
    // The median of a timeline mark, or -1 when the program did not write it.
    double medianMark(const std::string& mark) const {
        std::vector<double> values;
        for (const StartFigures& run : runs) {
            if (const auto found = run.marks.find(mark); found != run.marks.end()) {
                values.push_back(found->second);
            }
        }
        return median(values);
    }
};

void printGoal(const char* what, double figure, double limit, const char* unit, const char* goal) {
    std::printf("  %-44s %8.1f %-2s  limit %7.1f %-2s (%s)  %s\n", what, figure, unit, limit, unit,
                goal, figure <= limit ? "ok" : "OVER");
}

void printStarts(const Series& floor, const Series& floorText, const Series& empty,
                 const Series& full, int runs) {
    std::printf("\nmedians over %d alternating runs\n", runs);
    std::printf("  %-30s %10s %10s %10s %10s\n", "", "map ms", "RSS MB", "PSS MB", "CPU ms");
    for (const Series* series : {&floor, &floorText, &empty, &full}) {
        std::printf("  %-30s %10.1f %10.1f %10.1f %10.1f\n", series->name.c_str(),
                    series->medianOf(&StartFigures::mapMs),
                    series->medianMemory(&process_usage::Memory::residentMb),
                    series->medianMemory(&process_usage::Memory::proportionalMb),
                    series->medianOf(&StartFigures::cpuMs));
    }
    // Each figure against both floors: the text floor tells what the fonts' share of it is.
    const std::pair<const char*, std::function<double(const Series&)>> figures[] = {
        {"map", [](const Series& series) { return series.medianOf(&StartFigures::mapMs); }},
        {"RSS",
         [](const Series& series) {
             return series.medianMemory(&process_usage::Memory::residentMb);
         }},
        {"PSS",
         [](const Series& series) {
             return series.medianMemory(&process_usage::Memory::proportionalMb);
         }},
        {"CPU", [](const Series& series) { return series.medianOf(&StartFigures::cpuMs); }},
    };
    std::printf("\nratios to the empty window / to the window with one line of text\n");
    std::printf("  %-30s", "");
    for (const auto& [label, figure] : figures) {
        std::printf(" %15s", label);
    }
    std::printf("\n");
    for (const Series* series : {&floorText, &empty, &full}) {
        std::printf("  %-30s", series->name.c_str());
        for (const auto& [label, figure] : figures) {
            const double value = figure(*series);
            std::printf("  %6.2fx/%5.2fx", value / figure(floor), value / figure(floorText));
        }
        std::printf("\n");
    }
    const double floorMap = floor.medianOf(&StartFigures::mapMs);
    const double floorRss = floor.medianMemory(&process_usage::Memory::residentMb);
    const double floorCpu = floor.medianOf(&StartFigures::cpuMs);
    const double emptyMap = empty.medianOf(&StartFigures::mapMs);
    std::printf("\ngoals\n");
    printGoal("exec to map, empty list", emptyMap, 1.4 * floorMap, "ms", "1.4 x floor");
    printGoal("exec to map, 100,000 entries", full.medianOf(&StartFigures::mapMs),
              1.5 * floorMap + 30, "ms", "1.5 x floor + 30 ms");
    printGoal("RSS 2 s after map, empty list",
              empty.medianMemory(&process_usage::Memory::residentMb), 1.25 * floorRss, "MB",
              "1.25 x floor");
    printGoal("CPU from exec to idle, empty list", empty.medianOf(&StartFigures::cpuMs),
              1.5 * floorCpu, "ms", "1.5 x floor");

    std::printf("\nstart-up timeline, median ms after exec\n");
    std::printf("  %-26s %12s %12s\n", "", "empty list", "100,000");
    auto printMark = [&](const std::string& label, double emptyAt, double fullAt) {
        auto cell = [](double at) {
            char text[32] = "-";
            if (at >= 0) {
                std::snprintf(text, sizeof text, "%.1f", at);
            }
            return std::string(text);
        };
        std::printf("  %-26s %12s %12s\n", label.c_str(), cell(emptyAt).c_str(),
                    cell(fullAt).c_str());
    };
    printMark("exec", 0, 0);
    std::vector<std::pair<double, std::string>> marks;
    for (const Series* series : {&empty, &full}) {
        for (const StartFigures& run : series->runs) {
            for (const auto& [mark, at] : run.marks) {
                if (std::ranges::find(marks, mark, &std::pair<double, std::string>::second) ==
                    marks.end()) {
                    marks.emplace_back(std::max(empty.medianMark(mark), full.medianMark(mark)),
                                       mark);
                }
            }
        }
    }
    std::ranges::sort(marks);
    for (const auto& [at, mark] : marks) {
        const auto label = kMarkLabels.find(mark);
        printMark(label != kMarkLabels.end() ? label->second : mark, empty.medianMark(mark),
                  full.medianMark(mark));
    }
    printMark("mapped", emptyMap, full.medianOf(&StartFigures::mapMs));
}

// The Plays of one fresh player, in milliseconds, the first one first; empty when it did not play.
std::vector<double> playsOfOneProcess(const std::string& self, const std::string& song,
                                      bool pointer, int pauseBeforeFirstMs) {
    const Home home(song + "\r\n");
    const pid_t pid = spawn(
        {self, kPlaysRun, pointer ? kWithPointer : kKeysAlone, std::to_string(pauseBeforeFirstMs)},
        home);
    const bool done = pid >= 0 && finishes(pid);
    std::istringstream lines(readFile(home.outputFile()));
    std::string word;
    double ms = 0;
    std::vector<double> plays;
    while (lines >> word) {
        if (word == "play" && lines >> ms) {
            plays.push_back(ms);
        }
    }
    if (!done || plays.size() != kPlaysPerProcess) {
        std::fprintf(stderr, "a player did not play:\n%s", readFile(home.outputFile()).c_str());
        return {};
    }
    return plays;
}

// Return on a line in fresh players, alternately at once after selecting it, a moment later, and at
// once by a user who came by the keyboard alone.
bool measurePlays(const std::string& self, int runs) {
    QTemporaryDir media;
    const std::string song = QDir(media.path()).filePath("song.wav").toStdString();
    const std::string make = "sox -n -r 44100 -c 2 '" + song + "' synth 5 sine 440";
    if (std::system(make.c_str()) != 0) {
        std::fprintf(stderr, "could not make %s\n", song.c_str());
        return false;
    }
    std::vector<double> firstAtOnce;
    std::vector<double> firstAfterPause;
    std::vector<double> firstByKeys;
    std::vector<double> later;
    for (int run = 0; run < runs; ++run) {
        const std::vector<double> atOnce = playsOfOneProcess(self, song, true, 0);
        const std::vector<double> afterPause = playsOfOneProcess(self, song, true, kUserPauseMs);
        const std::vector<double> byKeys = playsOfOneProcess(self, song, false, 0);
        if (atOnce.empty() || afterPause.empty() || byKeys.empty()) {
            return false;
        }
        firstAtOnce.push_back(atOnce.front());
        firstAfterPause.push_back(afterPause.front());
        firstByKeys.push_back(byKeys.front());
        for (const std::vector<double>* plays : {&atOnce, &afterPause, &byKeys}) {
            later.insert(later.end(), plays->begin() + 1, plays->end());
        }
        std::printf(
            "plays, run %d: first %.1f ms at once, %.1f ms after a pause, %.1f ms by keys alone\n",
            run + 1, atOnce.front(), afterPause.front(), byKeys.front());
        std::fflush(stdout);
    }
    std::printf("\nReturn on a line to the engine reporting playback, a local WAV, medians\n");
    printGoal("first Play, Return at once after Home", median(firstAtOnce), 120, "ms", "120 ms");
    printGoal("first Play, Return 1 s after Home", median(firstAfterPause), 120, "ms", "120 ms");
    printGoal("first Play, keys alone, at once after Home", median(firstByKeys), 150, "ms",
              "150 ms");
    printGoal("later Plays", median(later), kLandedLaterPlayMs, "ms", "as landed");
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 4 && std::string(argv[1]) == kPlaysRun) {
        return measurePlaysInThisProcess(argc, argv, kPlaysPerProcess,
                                         std::string(argv[2]) == kWithPointer, std::atoi(argv[3]));
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
    const bool startsOnly = argc > 2 && std::string(argv[2]) == kStartsOnly;
    MapWatch watch;
    if (!watch.connected()) {
        std::fprintf(stderr, "needs an X display: run it under xvfb-run\n");
        return 1;
    }
    Series floor{"floor (empty Qt window)", FLOOR_BINARY, "", {}};
    Series floorText{"floor with one line of text", FLOOR_TEXT_BINARY, "", {}};
    Series empty{"player, empty list", WAVELARK_BINARY, "", {}};
    Series full{"player, 100,000 entries", WAVELARK_BINARY, listText(kEntries), {}};
    for (int run = 0; run < runs; ++run) {
        for (Series* series : {&floor, &floorText, &empty, &full}) {
            const auto figures = measureStart(series->program, series->list, watch);
            if (!figures) {
                return 1;
            }
            series->runs.push_back(*figures);
        }
        std::printf("starts, run %d: floor %.1f ms, empty %.1f ms, 100,000 %.1f ms\n", run + 1,
                    floor.runs.back().mapMs, empty.runs.back().mapMs, full.runs.back().mapMs);
        std::fflush(stdout);
    }
    printStarts(floor, floorText, empty, full, runs);
    if (startsOnly) {
        return 0;
    }
    std::printf("\n");
    return measurePlays(argv[0], runs) ? 0 : 1;
}
