#include "playlist/play_list_entries.h"

#include "playlist/line_reader.h"
#include "playlist/list_format.h"

std::string joinedPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.ends_with('/')) {
        path.push_back('/');
    }
    path.append(name);
    return path;
}

PlayListEntries playListEntriesOf(std::string_view playList,
                                  const list_format::PlayListLines& lines) {
    const std::size_t slash = playList.rfind('/');
    const std::string_view folder = slash == 0 ? std::string_view("/") : playList.substr(0, slash);
    PlayListEntries result{.entries = {}, .refusedLines = lines.refusedLines};
    for (int i = 0; i < lines.entries.count(); ++i) {
        const std::string_view line = lines.entries.at(i);
        if (list_format::isCommentLine(line)) {
            continue;
        }
        std::string entry = line.starts_with('/') || slash == std::string_view::npos
                                ? std::string(line)
                                : joinedPath(folder, line);
        // A relative line takes the play list's folder in front, which may make it too long.
        if (entry.size() > list_format::kLongestEntry) {
            ++result.refusedLines;
        } else {
            result.entries.push_back(std::move(entry));
        }
    }
    return result;
}
