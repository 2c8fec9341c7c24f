// Adding files: the Add dialog, files and folders dropped on the playlist view or handed over by a
// start of the program.
#include <algorithm>

#include "platform/byte_sink.h"
#include "platform/state_files.h"
#include "playlist/added_names.h"
#include "playlist/list_format.h"
#include "playlist/state_file_names.h"
#include "ui/number_text.h"
#include "ui/player.h"

namespace {

// A name that would not come back from List.wl as the one entry it is (a line break splits it, a
// NUL ends the list) is not taken.
void appendEntries(TextList& entries, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (list_format::holdsAsOneLine(name)) {
            entries.append(name);
        }
    }
}

AddedNameSources sourcesOf(const PlayerServices& services) {
    return {.folders = services.folders, .files = services.files, .collation = services.collation};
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
    appendExpanded(expandAddedNames(names, sourcesOf(services_)));
}

void Player::appendExpanded(const std::vector<std::string>& entries) {
    appendEntries(PathList, entries);
    RebuildViewList();
    TrackCount = number_text::of(ViewList.count());
    guarded([&] { SelectCurrentLine(); });
}

void Player::OpenFiles(const std::vector<std::string>& names) {
    const std::vector<std::string> entries = expandAddedNames(names, sourcesOf(services_));
    // With nothing to start, a start whose open is pending is not replaced: it opens before the
    // selection handler below switches the skip-on-failure timer off, as it did before it.
    if (std::none_of(entries.begin(), entries.end(), list_format::holdsAsOneLine)) {
        finishPendingOpen();
    }
    const int firstAppended = PathList.count();
    appendExpanded(entries);
    if (PathList.count() == firstAppended) {
        return;
    }
    ViewList.select(firstAppended);
    ListBox1Click();
    ListBox1DblClick();
}
