// Playlist files: the automatic playlist and the user's play lists.
#include <string_view>
#include <vector>

#include "platform/byte_sink.h"
#include "platform/failure.h"
#include "platform/state_files.h"
#include "playlist/added_names.h"
#include "playlist/line_reader.h"
#include "playlist/list_format.h"
#include "playlist/play_list_entries.h"
#include "playlist/state_file_names.h"
#include "ui/number_text.h"
#include "ui/player.h"

namespace {

using ByteOrderMark = list_format::LineReader::ByteOrderMark;
using list_format::entriesOf;

}  // namespace

void Player::Button7Click() {
    guarded(
        [&] {
            PathList.replaceWith(entriesOf(
                [&](const StateFiles::Pieces& take) { services_.files.read(AutoListFile, take); },
                ByteOrderMark::kKept));
            RebuildViewList();
        },
        [&] {
            // The list is there but could not be taken in: it is kept under another name, so
            // that the save at the end does not put this session's list in its place. Where even
            // that fails, this session leaves the file alone. Either way the user, who sees an
            // empty list, is told once the window shows.
            guarded(
                [&] {
                    autoListNotice_ = "The playlist could not be read. It is kept as " +
                                      services_.files.moveAside(AutoListFile) +
                                      ", and the player starts with an empty list";
                },
                [&] {
                    leaveAutoListFile_ = true;
                    autoListNotice_ = std::string("The playlist ") + AutoListFile +
                                      " could not be read and is left as it is: the changes to "
                                      "the list are not saved this time";
                });
        });
}

void Player::OpenPlayList1Click() {
    const std::vector<std::string> chosen = services_.dialogs.run(OpenDialog2);
    std::size_t refusedLines = 0;
    if (!chosen.empty()) {
        // Read before anything changes: a file that cannot be opened leaves the playlist as it was.
        PlayListEntries taken = playListEntriesOf(
            chosen.front(), list_format::playListLinesOf([&](const StateFiles::Pieces& take) {
                services_.files.readUserFile(chosen.front(), take);
            }));
        TextList entries;
        for (const std::string& entry : taken.entries) {
            entries.append(entry);
        }
        PathList.replaceWith(std::move(entries));
        refusedLines = taken.refusedLines;
    }
    ViewList.clear();
    PathList.removeIf(list_format::isCommentLine);
    RebuildViewList();
    TrackCount = number_text::of(ViewList.count());
    guarded([&] {
        selectLineNumbered(number_text::parse(CurrentNumber));
        PathList.select(ViewList.selection());
    });
    guarded([&] {
        LastPlaylistPath = OpenDialog2.fileName;
        services_.files.write(kLastPlaylistPathFile,
                              [&](ByteSink& sink) { sink.write(LastPlaylistPath); });
        SelectCurrentLine();
    });
    if (refusedLines > 0) {
        throw Failure(refusedLinesMessage(chosen.front(), refusedLines));
    }
}

void Player::Save1Click() {
    const std::vector<std::string> chosen = services_.dialogs.run(SaveDialog1);
    if (chosen.empty()) {
        return;
    }
    services_.files.writeUserFile(chosen.front(),
                                  [&](ByteSink& sink) { list_format::write(PathList, sink); });
}

void Player::SaveAutoList() {
    if (leaveAutoListFile_) {
        return;
    }
    const std::uint64_t version = PathList.version();
    services_.files.write(AutoListFile,
                          [&](ByteSink& sink) { list_format::write(PathList, sink); });
    savedListVersion_ = version;
    listChangeSeen_ = false;
}

// A change is saved on the second tick that finds it, one to two seconds after it was made, so a
// burst of changes is written once.
void Player::autoListTimerTimer() {
    if (PathList.version() == savedListVersion_) {
        listChangeSeen_ = false;
        return;
    }
    if (!listChangeSeen_) {
        listChangeSeen_ = true;
        return;
    }
    guarded([&] { SaveAutoList(); });
}
