/*
 * Turns the names a user hands over into a flat list of playlist entries. expandAddedNames sorts
 * each name into one of three cases: a folder is searched for media files, a play list is read for
 * its entries, and anything else is taken unchanged. Results are appended in the order of the
 * names, and messages about lines left out are gathered beside them. The extension tables that
 * decide these cases also supply the file dialog patterns. keepGoing is asked between names,
 * folders and pieces of a play list, so a long expansion can stop early with what it has.
 */
#include "playlist/added_names.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "platform/collation.h"
#include "platform/failure.h"
#include "platform/folders.h"
#include "platform/state_files.h"
#include "playlist/line_reader.h"
#include "playlist/list_format.h"
#include "playlist/play_list_entries.h"

namespace {

// The formats of the Add dialog's own entries first, then the common ones the engine plays
// besides.
constexpr std::array<std::string_view, 21> kMediaExtensions = {
    "wav",  "mp3", "au",  "snd", "avi", "mpeg", "mpg", "wmv", "flac", "ogg", "oga",
    "opus", "m4a", "aac", "wma", "mka", "mkv",  "mp4", "m4v", "webm", "mov"};
constexpr std::array<std::string_view, 3> kPlayListExtensions = {"m3u", "m3u8", "wls"};

// Folds only A to Z, whatever the locale; other bytes, including those of UTF-8 letters, must
// match exactly.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

template <std::size_t N>
bool hasExtensionOf(std::string_view path, const std::array<std::string_view, N>& extensions) {
    // Only the part after the last slash counts, so the dot in "/old.mp3/notes" does not make
    // "notes" a media file. Without a slash, rfind gives npos, and adding 1 wraps to 0, which
    // keeps the whole path.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const std::string_view extension = name.substr(dot + 1);
    return std::ranges::any_of(extensions, [&](std::string_view known) {
        return equalIgnoringAsciiCase(extension, known);
    });
}

template <std::size_t N>
std::string patternsOf(const std::array<std::string_view, N>& extensions) {
    std::string patterns;
    for (const std::string_view extension : extensions) {
        if (!patterns.empty()) {
            patterns.push_back(';');
        }
        patterns.append("*.").append(extension);
    }
    return patterns;
}

bool isHidden(std::string_view name) {
    return name.starts_with('.');
}

// The media files below top, sorted by the locale's collation of their paths.
std::vector<std::string> mediaFilesBelow(const std::string& top, const AddedNameSources& sources) {
    // Walks the tree with its own stack instead of recursive calls, so deep nesting does not use
    // up the thread's stack. The order of the visits does not matter, because the paths are sorted
    // at the end.
    std::vector<std::string> found;
    // A folder met again, through a link or a loop of links, is not read again.
    std::set<Folders::Identity> visited;
    std::vector<std::string> pending{top};
    std::vector<Folders::Entry> entries;
    while (!pending.empty() && sources.keepGoing()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        entries.clear();
        const auto identity = sources.folders.list(folder, entries);
        // A folder without an identity could not be listed and is skipped. The insert both tests
        // and records the identity, which is what ends a loop of links.
        if (!identity || !visited.insert(*identity).second) {
            continue;
        }
        for (const Folders::Entry& entry : entries) {
            // Tested before the kind, so a hidden folder is not entered either. The top folder is
            // not tested: a hidden one named directly is still searched.
            if (isHidden(entry.name)) {
                continue;
            }
            if (entry.kind == Folders::Kind::kFolder) {
                pending.push_back(joinedPath(folder, entry.name));
            } else if (entry.kind == Folders::Kind::kFile && isMediaFileName(entry.name)) {
                found.push_back(joinedPath(folder, entry.name));
            }
        }
    }
    // These views point into found, so its strings may be moved only after the collation has read
    // them. It answers with positions, which lets each path be moved into place rather than
    // copied.
    const std::vector<std::string_view> texts(found.begin(), found.end());
    std::vector<std::string> sorted;
    sorted.reserve(found.size());
    for (const std::size_t index : sources.collation.sortedOrder(texts)) {
        sorted.push_back(std::move(found[index]));
    }
    return sorted;
}

// The entries of the play list at path; nothing when it cannot be read.
void takePlayListEntries(const std::string& path, const AddedNameSources& sources,
                         AddedEntries& added) {
    list_format::PlayListLines lines;
    try {
        // keepGoing comes before take, so once the expansion is unwanted no further piece reaches
        // the line reader.
        lines = list_format::playListLinesOf([&](const StateFiles::Pieces& take) {
            sources.files.readUserFile(
                path, [&](std::string_view piece) { return sources.keepGoing() && take(piece); });
        });
    } catch (const Failure&) {
        // Nothing has been added yet, so a list that fails halfway contributes no entries and no
        // message.
        return;
    }
    PlayListEntries taken = playListEntriesOf(path, lines);
    added.entries.insert(added.entries.end(), std::make_move_iterator(taken.entries.begin()),
                         std::make_move_iterator(taken.entries.end()));
    if (taken.refusedLines > 0) {
        added.refusals.push_back(refusedLinesMessage(path, taken.refusedLines));
    }
}

}  // namespace

AddedEntries expandAddedNames(const std::vector<std::string>& names,
                              const AddedNameSources& sources) {
    AddedEntries added;
    for (const std::string& name : names) {
        if (!sources.keepGoing()) {
            break;
        }
        // Asked before the extension, so a folder called "mix.m3u" is searched as a folder and not
        // read as a play list.
        if (sources.folders.isFolder(name)) {
            std::vector<std::string> files = mediaFilesBelow(name, sources);
            added.entries.insert(added.entries.end(), std::make_move_iterator(files.begin()),
                                 std::make_move_iterator(files.end()));
        } else if (isPlayListFileName(name)) {
            takePlayListEntries(name, sources, added);
        } else {
            // A file named directly is taken whatever its extension; the media extensions only
            // filter what a folder search finds.
            added.entries.push_back(name);
        }
    }
    return added;
}

bool isMediaFileName(std::string_view name) {
    return hasExtensionOf(name, kMediaExtensions);
}

bool isPlayListFileName(std::string_view name) {
    return hasExtensionOf(name, kPlayListExtensions);
}

std::string mediaFilePatterns() {
    return patternsOf(kMediaExtensions);
}

std::string playListFilePatterns() {
    return patternsOf(kPlayListExtensions);
}

std::string refusedLinesMessage(std::string_view playList, std::size_t lines) {
    // One line gives "A line of x.m3u is left out", three give "3 lines of x.m3u are left out".
    const std::string what = lines == 1 ? "A line of " : std::to_string(lines) + " lines of ";
    return what + std::string(playList) + (lines == 1 ? " is" : " are") +
           " left out: a file name " +
           std::string(list_format::describe(list_format::EntryFault::kTooLong)) +
           " cannot be a playlist entry";
}
