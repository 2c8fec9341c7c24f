#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Collation;
class Folders;
class StateFiles;

// What the names of a drop or of the command line lead to.
struct AddedNameSources {
    const Folders& folders;
    const StateFiles& files;
    const Collation& collation;
    // Whether the expansion is still wanted; it ends early, with what it found, once not.
    std::function<bool()> keepGoing = [] { return true; };
};

// What names lead to: the entries to append, in order, and why some were left out.
struct AddedEntries {
    std::vector<std::string> entries;
    // One message for each play list that had lines left out.
    std::vector<std::string> refusals;
};

// The entries appended for names, in their order. A folder gives the media files below it, found
// recursively and sorted as Sort sorts, hidden files and folders left out and every folder read
// once however many links lead to it. A play list gives its entries as Open Play List takes them,
// a relative one made absolute against the play list's own folder; one that cannot be read gives
// nothing, and a line of it that cannot be a path is left out and said so. Any other name stays
// as it is.
AddedEntries expandAddedNames(const std::vector<std::string>& names,
                              const AddedNameSources& sources);

// Whether a file name's extension, in any case, is one the engine plays.
bool isMediaFileName(std::string_view name);
// Whether a file name's extension, in any case, is that of a play list (.m3u, .m3u8, .wls).
bool isPlayListFileName(std::string_view name);
// The same extensions as a file dialog's patterns, "*.wav;*.mp3;...": what the Add dialog and
// Open Play List show are the files that the rest of the player takes.
std::string mediaFilePatterns();
std::string playListFilePatterns();

// What the player says of a play list whose lines could not be entries: how many were left out,
// and why.
std::string refusedLinesMessage(std::string_view playList, std::size_t lines);
