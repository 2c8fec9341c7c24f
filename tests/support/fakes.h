#pragma once

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/program_launcher.h"
#include "desktop/tray_icon.h"
#include "desktop/volume_control.h"
#include "platform/collation.h"
#include "platform/folders.h"
#include "platform/state_files.h"
#include "platform/text_measure.h"
#include "playback/media_device.h"
#include "playback/time_format.h"
#include "playlist/added_names.h"
#include "playlist/drop_target.h"
#include "playlist/file_dialogs.h"
#include "playlist/name_expansion.h"
#include "ui/error_box.h"
#include "ui/window_ops.h"

// Every character is the same number of pixels wide, so that widths are easy to reason about.
class FixedWidthMeasure : public TextMeasure {
public:
    explicit FixedWidthMeasure(int pixelsPerCharacter = 5) : pixels_(pixelsPerCharacter) {}
    std::int64_t advance(std::string_view text) const override {
        ++measurements;
        measuredBytes += text.size();
        return static_cast<std::int64_t>(text.size()) * pixels_ * kUnitsPerPixel;
    }
    mutable int measurements = 0;
    mutable std::size_t measuredBytes = 0;

private:
    int pixels_;
};

// Alphabetical order of ASCII letters, case ignored.
class CaseIgnoringCollation : public Collation {
public:
    std::vector<std::size_t> sortedOrder(
        const std::vector<std::string_view>& texts) const override {
        std::vector<std::size_t> order(texts.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return std::lexicographical_compare(
                texts[a].begin(), texts[a].end(), texts[b].begin(), texts[b].end(),
                [](char x, char y) {
                    return std::tolower(static_cast<unsigned char>(x)) <
                           std::tolower(static_cast<unsigned char>(y));
                });
        });
        return order;
    }
};

// A media device whose files and their behaviour the test sets up. Time moves with advance().
class FakeMediaDevice : public MediaDevice {
public:
    // Files that open, with their lengths; any other file fails to open.
    std::map<std::string, int> lengths;
    // The tags of files that have any.
    std::map<std::string, MediaTags> tags;
    std::vector<std::string> opened;  // every file opened, in order

    void SelectDeviceAutomatically() override { automatic = true; }
    void SetFileName(const std::string& fileName) override { fileName_ = fileName; }
    void SetSearchFolder(const std::string& folder) override { searchFolder = folder; }
    void Open() override {
        Close();
        const auto found = lengths.find(fileName_);
        if (found == lengths.end()) {
            throw MediaDeviceError("Cannot open " + fileName_);
        }
        opened.push_back(fileName_);
        open_ = true;
        length_ = found->second;
        position_ = 0;
        mode_ = kStopped;
    }
    void Play() override {
        requireOpen();
        if (position_ >= length_) {
            position_ = 0;
        }
        mode_ = kPlaying;
    }
    void Pause() override {
        requireOpen();
        if (mode_ == kPlaying) {
            mode_ = kPaused;
        } else if (mode_ == kPaused) {
            mode_ = kPlaying;
        }
    }
    void Stop() override {
        requireOpen();
        mode_ = kStopped;
    }
    void SetPosition(int ms) override {
        requireOpen();
        position_ = std::clamp(ms, 0, length_);
        mode_ = kStopped;
    }
    void Close() override {
        open_ = false;
        mode_ = kNotReady;
    }
    int Length() override {
        requireOpen();
        return length_;
    }
    int Position() override { return open_ ? position_ : 0; }
    int Mode() override { return mode_; }
    MediaTags Tags() override {
        const auto found = tags.find(fileName_);
        return open_ && found != tags.end() ? found->second : MediaTags{};
    }

    // Lets ms of playing time pass; a track that reaches its end stops there.
    void advance(int ms) {
        if (mode_ == kPlaying) {
            position_ = std::min(length_, position_ + ms);
            if (position_ == length_) {
                mode_ = kStopped;
            }
        }
    }
    bool isOpen() const { return open_; }
    const std::string& fileName() const { return fileName_; }
    bool automatic = false;
    std::string searchFolder;

private:
    void requireOpen() const {
        if (!open_) {
            throw MediaDeviceError("No MCI device open");
        }
    }
    std::string fileName_;
    bool open_ = false;
    int length_ = 0;
    int position_ = 0;
    int mode_ = kNotReady;
};

// The long time format of a 24-hour locale without leading zero on the hour.
class TwentyFourHourTime : public TimeFormat {
public:
    std::optional<std::string> longTime(const std::string& hms) const override;
};

// State files and user files held in memory, handed to readers in small pieces.
class MemoryFiles : public StateFiles {
public:
    std::map<std::string, std::string> state;
    std::map<std::string, std::string> user;
    std::set<std::string> unreadable;     // state files that exist but fail to be read
    std::vector<std::string> movedAside;  // the content of every state file moved aside, in order
    std::vector<std::string> written;     // the name of every state file written, in order
    bool failWrites = false;
    bool failMoves = false;

    bool exists(const std::string& name) const override { return state.contains(name); }
    void read(const std::string& name, const Pieces& take) const override;
    void write(const std::string& name, const Content& content) override;
    // Keeps the file as <name>.aside.
    std::string moveAside(const std::string& name) override;
    void readUserFile(const std::string& path, const Pieces& take) const override;
    void writeUserFile(const std::string& path, const Content& content) override;
};

// Expands names at once, on the caller's thread: the player's logic sees each result as the
// threaded expansion delivers it, without waiting.
class ImmediateExpansion : public NameExpansion {
public:
    explicit ImmediateExpansion(const AddedNameSources& sources) : sources_(sources) {}

    void expand(std::vector<std::string> names, Names how, Dispatcher::Kind, Done done) override {
        done(expandedNames(std::move(names), how, sources_));
    }
    void finish(std::chrono::milliseconds) override {}
    void cancel() override { ++cancels; }

    int cancels = 0;

private:
    AddedNameSources sources_;
};

// Holds every request, as the threaded expansion does while it reads, until the test answers it
// or the player finishes: finish() answers the oldest held requests, up to answeredWithinBound of
// them, as if the rest took longer than its bound.
class HeldExpansion : public NameExpansion {
public:
    explicit HeldExpansion(const AddedNameSources& sources) : sources_(sources) {}

    void expand(std::vector<std::string> names, Names how, Dispatcher::Kind, Done done) override;
    void finish(std::chrono::milliseconds bound) override;
    void cancel() override;
    // Answers the oldest request held.
    void answerNext();

    std::size_t answeredWithinBound = SIZE_MAX;
    std::vector<std::chrono::milliseconds> finishBounds;  // of every finish, in order
    std::size_t dropped = 0;                              // requests a cancel dropped

    std::size_t held() const { return requests_.size(); }

private:
    struct Request {
        std::vector<std::string> names;
        Names how;
        Done done;
    };

    AddedNameSources sources_;
    std::deque<Request> requests_;
};

// A tree of folders held in memory. A folder is given by its path; a link to a folder is a second
// path with the same identity.
class MemoryFolders : public Folders {
public:
    // Adds a folder at path, and the folders above it, when missing; returns its identity.
    Identity addFolder(const std::string& path);
    // Adds a regular file at path, and the folders above it.
    void addFile(const std::string& path);
    // Adds at path a link to the folder at target (added when missing).
    void addLink(const std::string& path, const std::string& target);
    // Adds at path something that is neither a file nor a folder (a FIFO, a broken link).
    void addOther(const std::string& path);
    // Makes the folder at path one that cannot be read.
    void makeUnreadable(const std::string& path) { unreadable_.insert(path); }

    bool isFolder(const std::string& path) const override {
        return folders_.contains(resolved(path));
    }
    std::optional<Identity> list(const std::string& path,
                                 std::vector<Entry>& entries) const override;

    // Every folder listed, in order.
    mutable std::vector<std::string> listed;

private:
    void addEntry(const std::string& path, Kind kind);
    // The path with every link on the way replaced by the folder it leads to.
    std::string resolved(const std::string& path) const;

    std::map<std::string, Identity> folders_;
    std::map<std::string, std::string> links_;
    std::map<std::string, std::vector<Entry>> entries_;
    std::set<std::string> unreadable_;
    std::uint64_t nextIdentity_ = 1;
};

// File dialogs that answer from a script: each run takes the next answer (no answer: cancel).
class ScriptedDialogs : public FileDialogs {
public:
    std::vector<std::optional<std::vector<std::string>>> answers;
    std::vector<FileDialog> shown;  // each dialog as it was when it ran
    std::vector<std::string> run(FileDialog& dialog) override;
};

class FakeDropTarget : public DropTarget {
public:
    bool registered = false;
    void registerTarget() override { registered = true; }
    void unregisterTarget() override { registered = false; }
};

class RecordingVolume : public VolumeControl {
public:
    std::vector<int> calls;
    void SetVolume(int, std::uint8_t value) override { calls.push_back(value); }
};

class FakeTrayIcon : public TrayIcon {
public:
    bool trayAvailable = true;
    bool iconVisible = false;
    bool enabled = false;
    std::string hint;
    int hideMainFormCalls = 0;
    bool available() const override { return trayAvailable; }
    void setIconVisible(bool visible) override { iconVisible = visible; }
    void setEnabled(bool on) override { enabled = on; }
    void setHint(const std::string& text) override { hint = text; }
    void HideMainForm() override { ++hideMainFormCalls; }
};

class FakeWindow : public WindowOps {
public:
    std::vector<std::string> calls;
    void minimize() override { calls.push_back("minimize"); }
    void showAndRaise() override { calls.push_back("showAndRaise"); }
    void close() override { calls.push_back("close"); }
    void popupMainMenu() override { calls.push_back("popupMainMenu"); }
    void popupMainMenuBelowMenuButton() override {
        calls.push_back("popupMainMenuBelowMenuButton");
    }
    void popupTrayMenu() override { calls.push_back("popupTrayMenu"); }
    void showAboutBox() override {
        calls.push_back("showAboutBox");
        if (aboutBoxFails) {
            throw Failure("The about box cannot be created");
        }
    }
    bool aboutBoxFails = false;
};

class FakeLauncher : public ProgramLauncher {
public:
    std::vector<std::string> present;
    std::vector<std::string> started;
    bool exists(const std::string& path) const override {
        return std::find(present.begin(), present.end(), path) != present.end();
    }
    bool failStarts = false;
    void start(const std::string& path) override {
        if (failStarts) {
            throw Failure("Cannot start " + path);
        }
        started.push_back(path);
    }
};

class RecordingErrorBox : public ErrorBox {
public:
    std::vector<std::string> shown;
    void show(const std::string& message) override { shown.push_back(message); }
};
