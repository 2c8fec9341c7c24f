// Adding files: the Add dialog, files and folders dropped on the playlist view or handed over by a
// start of the program.
#include "platform/byte_sink.h"
#include "platform/failure.h"
#include "platform/state_files.h"
#include "playlist/added_names.h"
#include "playlist/list_format.h"
#include "playlist/state_file_names.h"
#include "ui/number_text.h"
#include "ui/player.h"

namespace {

// A name that cannot be an entry (a line break would split it in List.wl, a NUL would end the
// list, a longer name is no path) is not taken.
void appendEntries(TextList& entries, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (list_format::entryFaultOf(name) == list_format::EntryFault::kNone) {
            entries.append(name);
        }
    }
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
    appendEntries(PathList, services_.dialogs.run(OpenDialog1));
    RebuildViewList();
    TrackCount = number_text::of(ViewList.count());
    guarded([&] {
        SelectCurrentLine();
        Flags.Play = true;
        Flags.Del = true;
    });
    guarded([&] {
        LastFilePath = OpenDialog1.fileName;
        services_.files.write(kLastFilePathFile, [&](ByteSink& sink) { sink.write(LastFilePath); });
    });
}

void Player::DropFileTarget1Drop(const std::vector<std::string>& names) {
    sayRefused(appendAddedNames(names));
}

void Player::OpenFiles(const std::vector<std::string>& names) {
    const int firstAppended = PathList.count();
    const std::vector<std::string> refusals = appendAddedNames(names);
    if (PathList.count() > firstAppended) {
        ViewList.select(firstAppended);
        ListBox1Click();
        ListBox1DblClick();
    }
    sayRefused(refusals);
}

std::vector<std::string> Player::appendAddedNames(const std::vector<std::string>& names) {
    AddedEntries added = expandAddedNames(
        names,
        {.folders = services_.folders, .files = services_.files, .collation = services_.collation});
    appendEntries(PathList, added.entries);
    RebuildViewList();
    TrackCount = number_text::of(ViewList.count());
    guarded([&] { SelectCurrentLine(); });
    return std::move(added.refusals);
}
