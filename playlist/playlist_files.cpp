// Playlist files: the automatic playlist and the user's play lists.
#include <string_view>
#include <vector>

#include "platform/byte_sink.h"
#include "platform/state_files.h"
#include "playlist/list_format.h"
#include "playlist/state_file_names.h"
#include "ui/number_text.h"
#include "ui/player.h"

namespace {

// Comment lines ("#" as the very first byte) go; so do empty lines, which could never play.
bool isCommentLine(std::string_view entry) {
    return entry.empty() || entry.front() == '#';
}

}  // namespace

void Player::Button7Click() {
    guarded([&] {
        list_format::read(services_.files.read(AutoListFile), PathList);
        AppendViewLines();
    });
}

void Player::OpenPlayList1Click() {
    const std::vector<std::string> chosen = services_.dialogs.run(OpenDialog2);
    if (!chosen.empty()) {
        // Read before anything changes: a file that cannot be opened leaves the playlist as it was.
        const std::string text = services_.files.readUserFile(chosen.front());
        list_format::read(list_format::withoutByteOrderMark(text), PathList);
    }
    ViewList.clear();
    PathList.removeIf(isCommentLine);
    AppendViewLines();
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
}

void Player::Save1Click() {
    const std::vector<std::string> chosen = services_.dialogs.run(SaveDialog1);
    if (chosen.empty()) {
        return;
    }
    services_.files.writeUserFile(chosen.front(),
                                  [&](ByteSink& sink) { list_format::write(PathList, sink); });
}
