// Prints the median CPU time (user + system, every thread, start-up included) of playing one
// 60-second MP3 to its end through MpvMediaDevice and through the mpv command-line player, both
// with null audio and video outputs, and their ratio. Each run is a child process of its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "playback/mpv_media_device.h"

namespace {

constexpr char kDeviceRun[] = "--play-through-device";

// Plays file to its end, polling the device once a second as the player does.
int playThroughDevice(const char* file) {
    MpvMediaDevice device(MpvMediaDevice::Outputs{"null", "null"});
    device.SetFileName(file);
    device.Open();
    device.Play();
    while (device.Mode() == MediaDevice::kPlaying) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return device.Position() == device.Length() ? 0 : 1;
}

// Runs a child process and returns its CPU seconds, or a negative value when it failed.
double cpuSecondsOf(const std::vector<std::string>& command) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& word : command) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::string(argv[1]) == kDeviceRun) {
        return playThroughDevice(argv[2]);
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    const std::string folder = std::filesystem::temp_directory_path() / "wavelark-bench-playback";
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/sixty.mp3";
    const std::string make =
        "ffmpeg -nostdin -y -loglevel error -f lavfi -i "
        "sine=frequency=440:sample_rate=44100 -t 60 -c:a libmp3lame -b:a "
        "192k '" +
        file + "'";
    if (std::system(make.c_str()) != 0) {
        std::fprintf(stderr, "could not make %s\n", file.c_str());
        return 1;
    }

    // The command-line player gets the device's own set-up, so that only the wrapper differs.
    const std::vector<std::string> mpvCommand = {"mpv",
                                                 "--no-config",
                                                 "--load-scripts=no",
                                                 "--ytdl=no",
                                                 "--osc=no",
                                                 "--terminal=no",
                                                 "--audio-display=no",
                                                 "--access-references=no",
                                                 "--ao=null",
                                                 "--vo=null",
                                                 file};
    const std::vector<std::string> deviceCommand = {argv[0], kDeviceRun, file};

    std::vector<double> device;
    std::vector<double> mpv;
    for (int run = 0; run < runs; ++run) {
        device.push_back(cpuSecondsOf(deviceCommand));
        mpv.push_back(cpuSecondsOf(mpvCommand));
        std::printf("run %d: device %.3f s, mpv %.3f s\n", run + 1, device.back(), mpv.back());
        std::fflush(stdout);
        if (device.back() < 0 || mpv.back() < 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
    }
    std::printf(
        "median CPU time over %d runs: device %.3f s, mpv %.3f s, ratio %.2f (goal <= 1.2)\n", runs,
        median(device), median(mpv), median(device) / median(mpv));
    std::filesystem::remove_all(folder);
    return 0;
}
