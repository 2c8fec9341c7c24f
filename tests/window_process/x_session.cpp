#include "tests/window_process/x_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// Starts a program with some variables added to the environment, its output discarded.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& assignment : environment) {
            putenv(const_cast<char*>(assignment.c_str()));
        }
        const int devNull = ::open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// Ends a process: politely first, then for sure.
void end(pid_t pid) {
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::string capture(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        out += buffer.data();
    }
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    return out;
}

}  // namespace

XSession::XSession(const std::string& playlist) {
    char pattern[] = "/tmp/wavelark-drag-XXXXXX";
    folder_ = mkdtemp(pattern);
    const std::string runtime = folder_ + "/run";
    const std::string state = folder_ + "/state";
    mkdir(runtime.c_str(), 0700);
    mkdir(state.c_str(), 0700);
    if (!playlist.empty()) {
        std::filesystem::create_directories(state + "/wavelark");
        std::ofstream(state + "/wavelark/List.wl", std::ios::binary) << playlist;
    }

    player_ = spawn({WAVELARK_BINARY}, {"DISPLAY=" + display_.name(), "XDG_RUNTIME_DIR=" + runtime,
                                        "XDG_STATE_HOME=" + state, "QT_QPA_PLATFORM=xcb"});
    window_ = xdotool("search --sync --onlyvisible --name '^Wavelark$' | head -n 1");
}

XSession::~XSession() {
    end(player_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string XSession::xdotool(const std::string& arguments) const {
    return capture("DISPLAY=" + display_.name() + " timeout 20 xdotool " + arguments +
                   " 2>/dev/null");
}

XSession::Point XSession::windowPosition() const {
    const std::string shell = xdotool("getwindowgeometry --shell " + window_);
    Point point;
    std::sscanf(shell.c_str() + shell.find("X="), "X=%d", &point.x);
    std::sscanf(shell.c_str() + shell.find("Y="), "Y=%d", &point.y);
    return point;
}

void XSession::drag(Point from, int dx, int dy) const {
    const auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
    xdotool("mousemove " + at(from.x, from.y) + " sleep 0.2 mousedown 1 sleep 0.2 mousemove " +
            at(from.x + dx / 2, from.y + dy / 2) + " sleep 0.2 mousemove " +
            at(from.x + dx, from.y + dy) + " sleep 0.2 mouseup 1 sleep 0.4");
}

std::optional<XSession::Point> XSession::popupPosition() const {
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::istringstream windows(xdotool("search --onlyvisible --classname wavelark"));
        std::string id;
        while (windows >> id) {
            if (id != window_) {
                const std::string shell = xdotool("getwindowgeometry --shell " + id);
                Point point;
                std::sscanf(shell.c_str() + shell.find("X="), "X=%d", &point.x);
                std::sscanf(shell.c_str() + shell.find("Y="), "Y=%d", &point.y);
                return point;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

bool XSession::playerEnded(int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
        if (waitpid(player_, nullptr, WNOHANG) == player_) {
            player_ = -1;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

std::string XSession::stateFile(const std::string& name) const {
    std::ifstream file(folder_ + "/state/wavelark/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
