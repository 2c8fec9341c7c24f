#include "tests/engine/media_files.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

void run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) {
        throw std::runtime_error("could not make a media file: " + command);
    }
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

MediaFiles::MediaFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wavelark-media-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("could not make a temporary folder");
    }
    folder_ = pattern;
}

MediaFiles::~MediaFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string MediaFiles::make(const std::string& name, double seconds) const {
    const std::string target = path(name);
    const std::string length = std::to_string(seconds);
    if (endsWith(name, ".wav") || endsWith(name, ".au") || endsWith(name, ".snd")) {
        const std::string type = endsWith(name, ".wav") ? "wav" : "au";
        run("sox -n -r 44100 -c 2 -b 16 -t " + type + " '" + target + "' synth " + length +
            " sine 440");
    } else if (endsWith(name, ".mp3")) {
        run("ffmpeg -nostdin -y -f lavfi -i sine=frequency=440:sample_rate=44100 -t " + length +
            " -c:a libmp3lame -b:a 128k '" + target + "'");
    } else {
        const std::string codecs = endsWith(name, ".wmv")   ? "-c:v wmv2 -c:a wmav2"
                                   : endsWith(name, ".mpg") ? "-c:v mpeg1video -c:a mp2"
                                                            : "-c:v mpeg4 -c:a libmp3lame";
        run("ffmpeg -nostdin -y -f lavfi -i testsrc=size=160x120:rate=25 -f lavfi -i "
            "sine=frequency=440:sample_rate=44100 -t " +
            length + " " + codecs + " '" + target + "'");
    }
    return target;
}

std::string MediaFiles::tagged(const std::string& source, const std::string& name,
                               const std::vector<std::string>& tags) const {
    const std::string target = path(name);
    std::string command = "ffmpeg -nostdin -y -i '" + source + "'";
    for (const std::string& tag : tags) {
        command += " -metadata '" + tag + "'";
    }
    run(command + " -vn '" + target + "'");
    return target;
}

std::string MediaFiles::write(const std::string& name, const std::string& text) const {
    const std::string target = path(name);
    std::ofstream(target, std::ios::binary) << text;
    return target;
}

int MediaFiles::durationMs(const std::string& path) {
    const std::string command =
        "ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 '" + path + "'";
    FILE* output = popen(command.c_str(), "r");
    double seconds = -1;
    if (output != nullptr) {
        if (std::fscanf(output, "%lf", &seconds) != 1) {
            seconds = -1;
        }
        pclose(output);
    }
    if (seconds < 0) {
        throw std::runtime_error("could not read the duration of " + path);
    }
    return static_cast<int>(std::lround(seconds * 1000));
}
