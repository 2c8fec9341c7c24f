// Adding files: the Add dialog, files and folders dropped on the playlist view or handed over by a
// start of the program.
#include <algorithm>
#include <functional>
#include <utility>

#include "platform/byte_sink.h"
#include "platform/failure.h"
#include "platform/state_files.h"
#include "playlist/added_names.h"
#include "playlist/list_format.h"
#include "playlist/name_expansion.h"
#include "playlist/state_file_names.h"
#include "ui/dispatcher.h"
#include "ui/number_text.h"
#include "ui/player.h"

namespace {

// A name that cannot be an entry (a line break would split it in List.wl, a NUL would end the
// list, a longer name is no path) is not taken.
bool canBeEntry(const std::string& name) {
    return list_format::entryFaultOf(name) == list_format::EntryFault::kNone;
}

void appendEntries(TextList& entries, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (canBeEntry(name)) {
            entries.append(name);
        }
    }
}

// What the error box says of the names that cannot be entries, once for each fault.
std::vector<std::string> refusalsOf(const std::vector<std::string>& names) {
    std::vector<std::string> refusals;
    for (const std::string& name : names) {
        const list_format::EntryFault fault = list_format::entryFaultOf(name);
        if (fault == list_format::EntryFault::kNone) {
            continue;
        }
        std::string refusal = list_format::refusalOf(fault);
        if (std::ranges::find(refusals, refusal) == refusals.end()) {
            refusals.push_back(std::move(refusal));
        }
    }
    return refusals;
}

// Once the entries that could be taken are in, the error box says what was left out.
void sayRefused(const std::vector<std::string>& refusals) {
    if (refusals.empty()) {
        return;
    }
    std::string message = refusals.front();
    for (std::size_t i = 1; i < refusals.size(); ++i) {
        message += ".\n" + refusals[i];
    }
    throw Failure(message);
}

}  // namespace

void Player::Label3Click() {
    // The dialog's result is not tested: after a cancel the steps run with no files.
    services_.expansion.expand(services_.dialogs.run(OpenDialog1), NameExpansion::Names::kAsGiven,
                               Dispatcher::Kind::Event, unlessClosing([this](AddedEntries added) {
                                   appendEntries(PathList, added.entries);
                                   RebuildViewList();
                                   TrackCount = number_text::of(ViewList.count());
                                   guarded([&] {
                                       SelectCurrentLine();
                                       Flags.Play = true;
                                       Flags.Del = true;
                                   });
                                   guarded([&] {
                                       LastFilePath = OpenDialog1.fileName;
                                       services_.files.write(
                                           kLastFilePathFile,
                                           [&](ByteSink& sink) { sink.write(LastFilePath); });
                                   });
                                   // A chosen name is appended or said to be refused.
                                   sayRefused(refusalsOf(added.entries));
                               }));
}

void Player::DropFileTarget1Drop(const std::vector<std::string>& names) {
    services_.expansion.expand(
        names, NameExpansion::Names::kExpanded, Dispatcher::Kind::Event,
        unlessClosing([this](AddedEntries added) { sayRefused(appendAdded(added)); }));
}

void Player::OpenFiles(const std::vector<std::string>& names) {
    // The names' arrival starts a line, so a burst of them opens only the last one's file.
    services_.expansion.expand(
        names, NameExpansion::Names::kExpanded, Dispatcher::Kind::Step,
        unlessClosing([this](AddedEntries added) {
            // With nothing to start, a start whose open is pending is not replaced: it opens before
            // the selection handler below switches the skip-on-failure timer off, as it did before.
            if (std::none_of(added.entries.begin(), added.entries.end(), canBeEntry)) {
                finishPendingOpen();
            }
            const int firstAppended = PathList.count();
            const std::vector<std::string> refusals = appendAdded(added);
            if (PathList.count() > firstAppended) {
                ViewList.select(firstAppended);
                ListBox1Click();
                ListBox1DblClick();
            }
            sayRefused(refusals);
        }));
}

std::function<void(AddedEntries)> Player::unlessClosing(std::function<void(AddedEntries)> done) {
    return [this, done = std::move(done)](AddedEntries added) {
        if (closing_) {
            appendEntries(PathList, added.entries);
        } else {
            done(std::move(added));
        }
    };
}

std::vector<std::string> Player::appendAdded(AddedEntries& added) {
    appendEntries(PathList, added.entries);
    RebuildViewList();
    TrackCount = number_text::of(ViewList.count());
    guarded([&] { SelectCurrentLine(); });
    return std::move(added.refusals);
}
