#include "tests/support/fakes.h"

#include <cstdio>
#include <utility>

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
    // Room for three of the widest int and the colons.
    char text[3 * 11 + 3];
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

std::string MemoryFiles::moveAside(const std::string& name) {
    if (failMoves || !state.contains(name)) {
        throw Failure("Cannot rename file " + name);
    }
    movedAside.push_back(state.at(name));
    state.erase(name);
    unreadable.erase(name);
    return name + ".aside";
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

namespace {

// The folder that holds path: "" for the root.
std::string parentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (path == "/" || slash == std::string::npos) {
        return "";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

Folders::Identity MemoryFolders::addFolder(const std::string& path) {
    if (const auto found = folders_.find(path); found != folders_.end()) {
        return found->second;
    }
    const Identity identity{1, nextIdentity_++};
    folders_[path] = identity;
    if (!parentOf(path).empty()) {
        addEntry(path, Kind::kFolder);
    }
    return identity;
}

void MemoryFolders::addFile(const std::string& path) {
    addEntry(path, Kind::kFile);
}

void MemoryFolders::addLink(const std::string& path, const std::string& target) {
    addFolder(target);
    links_[path] = target;
    addEntry(path, Kind::kFolder);
}

void MemoryFolders::addOther(const std::string& path) {
    addEntry(path, Kind::kOther);
}

void MemoryFolders::addEntry(const std::string& path, Kind kind) {
    const std::string parent = parentOf(path);
    addFolder(parent);
    entries_[parent].push_back({path.substr(path.rfind('/') + 1), kind});
}

std::string MemoryFolders::resolved(const std::string& path) const {
    std::string current;
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t next = std::min(path.find('/', at + 1), path.size());
        current += path.substr(at, next - at);
        if (const auto link = links_.find(current); link != links_.end()) {
            current = link->second;
        }
        at = next;
    }
    return current;
}

std::optional<Folders::Identity> MemoryFolders::list(const std::string& path,
                                                     std::vector<Entry>& entries) const {
    listed.push_back(path);
    const std::string folder = resolved(path);
    const auto found = folders_.find(folder);
    if (found == folders_.end() || unreadable_.contains(folder)) {
        return std::nullopt;
    }
    if (const auto held = entries_.find(folder); held != entries_.end()) {
        entries.insert(entries.end(), held->second.begin(), held->second.end());
    }
    return found->second;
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

void HeldExpansion::expand(std::vector<std::string> names, Names how, Dispatcher::Kind, Done done) {
    requests_.push_back({std::move(names), how, std::move(done)});
}

void HeldExpansion::finish(std::chrono::milliseconds bound) {
    finishBounds.push_back(bound);
    for (std::size_t answered = 0; answered < answeredWithinBound && !requests_.empty();
         ++answered) {
        answerNext();
    }
}

void HeldExpansion::cancel() {
    dropped += requests_.size();
    requests_.clear();
}

void HeldExpansion::answerNext() {
    Request request = std::move(requests_.front());
    requests_.pop_front();
    request.done(expandedNames(std::move(request.names), request.how, sources_));
}
