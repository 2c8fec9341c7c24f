#include "tests/support/fakes.h"

#include <cstdio>

#include "platform/string_sink.h"

std::optional<std::string> TwentyFourHourTime::longTime(const std::string& hms) const {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    char tail = 0;
    if (std::sscanf(hms.c_str(), "%d:%d:%d%c", &hours, &minutes, &seconds, &tail) != 3 ||
        hours < 0 || minutes < 0 || seconds < 0) {
        return std::nullopt;
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%d:%02d:%02d", hours, minutes, seconds);
    return std::string(text);
}

namespace {

// Pieces so small that lines are cut everywhere, as a large file's are at the end of a piece.
constexpr std::size_t kPieceSize = 7;

void handOver(const std::string& text, const StateFiles::Pieces& take) {
    for (std::size_t at = 0; at < text.size(); at += kPieceSize) {
        if (!take(std::string_view(text).substr(at, kPieceSize))) {
            return;
        }
    }
}

}  // namespace

void MemoryFiles::read(const std::string& name, const Pieces& take) const {
    const auto found = state.find(name);
    if (found == state.end() || unreadable.contains(name)) {
        throw Failure("Cannot open file " + name);
    }
    handOver(found->second, take);
}

void MemoryFiles::moveAside(const std::string& name) {
    if (failMoves || !state.contains(name)) {
        throw Failure("Cannot rename file " + name);
    }
    movedAside.push_back(state.at(name));
    state.erase(name);
    unreadable.erase(name);
}

namespace {

std::string textOf(const StateFiles::Content& content) {
    StringSink sink;
    content(sink);
    return sink.text;
}

}  // namespace

void MemoryFiles::write(const std::string& name, const Content& content) {
    if (failWrites) {
        throw Failure("Cannot create file " + name);
    }
    state[name] = textOf(content);
    written.push_back(name);
}

void MemoryFiles::readUserFile(const std::string& path, const Pieces& take) const {
    const auto found = user.find(path);
    if (found == user.end()) {
        throw Failure("Cannot open file " + path);
    }
    handOver(found->second, take);
}

void MemoryFiles::writeUserFile(const std::string& path, const Content& content) {
    if (failWrites) {
        throw Failure("Cannot create file " + path);
    }
    user[path] = textOf(content);
}

std::vector<std::string> ScriptedDialogs::run(FileDialog& dialog) {
    shown.push_back(dialog);
    if (answers.empty() || !answers.front()) {
        if (!answers.empty()) {
            answers.erase(answers.begin());
        }
        return {};
    }
    std::vector<std::string> files = *answers.front();
    answers.erase(answers.begin());
    if (!files.empty()) {
        dialog.fileName = files.front();
    }
    return files;
}
