// Folder expansion over a generated tree of folders, files, links (loops among them) and odd
// names: it ends, goes through every folder once, and gives only the media files below the folder,
// each once, none hidden, in the collation's order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/collation.h"
#include "platform/folders.h"
#include "platform/state_files.h"
#include "playlist/added_names.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::string_view kNames[] = {
    "a.wav", "B.MP3",  ".hidden.ogg", ".",     "..",      "x\n.wav",    "caf\xE9.flac",
    "sub",   ".cache", "c.txt",       "d.m3u", " e.opus", "f.wav.part", "\xEF\xBB\xBF.wav",
    "g.WMV"};

// A tree where entry i of folder f is made by three input bytes: what it is, its name, and for a
// link the folder it leads to.
class GeneratedFolders : public Folders {
public:
    explicit GeneratedFolders(std::string_view input) : folders_(1) {
        for (std::size_t i = 0; i + 2 < input.size() && folders_.size() < 64; i += 3) {
            const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(input[at]); };
            const std::size_t parent = byte(i) % folders_.size();
            const std::string name(kNames[byte(i + 1) % std::size(kNames)]);
            // A folder holds a name once.
            if (std::ranges::any_of(folders_[parent],
                                    [&](const Entry& entry) { return entry.name == name; })) {
                continue;
            }
            switch ((byte(i) >> 6) & 3) {
                case 0:
                    folders_[parent].push_back({name, Kind::kFile});
                    break;
                case 1:
                    folders_[parent].push_back({name, Kind::kFolder});
                    targets_[{parent, name}] = folders_.size();
                    folders_.emplace_back();
                    break;
                case 2:
                    folders_[parent].push_back({name, Kind::kFolder});
                    targets_[{parent, name}] = byte(i + 2) % folders_.size();
                    break;
                default:
                    folders_[parent].push_back({name, Kind::kOther});
                    break;
            }
        }
    }

    bool isFolder(const std::string& path) const override { return folderAt(path).has_value(); }

    std::optional<Identity> list(const std::string& path,
                                 std::vector<Entry>& entries) const override {
        const std::optional<std::size_t> folder = folderAt(path);
        if (!folder) {
            return std::nullopt;
        }
        ++listings;
        entries.insert(entries.end(), folders_[*folder].begin(), folders_[*folder].end());
        return Identity{0, *folder};
    }

    // The folder entries, links included: each leads to one listing at most.
    std::size_t folderEntries() const {
        std::size_t count = 0;
        for (const auto& folder : folders_) {
            count += std::ranges::count(folder, Kind::kFolder, &Entry::kind);
        }
        return count;
    }
    mutable std::size_t listings = 0;

private:
    // The folder a path below "/top" leads to, following the links, one name after the other.
    std::optional<std::size_t> folderAt(std::string_view path) const {
        if (!path.starts_with("/top")) {
            return std::nullopt;
        }
        path.remove_prefix(4);
        std::size_t folder = 0;
        while (!path.empty()) {
            if (!path.starts_with('/')) {
                return std::nullopt;
            }
            path.remove_prefix(1);
            // Names are joined with "/", so a name is found by trying each of this folder's.
            std::optional<std::size_t> next;
            std::size_t taken = 0;
            for (const Entry& entry : folders_[folder]) {
                const bool fits =
                    path.starts_with(entry.name) &&
                    (path.size() == entry.name.size() || path[entry.name.size()] == '/');
                const auto target = targets_.find({folder, entry.name});
                if (fits && target != targets_.end() && entry.name.size() >= taken) {
                    next = target->second;
                    taken = entry.name.size();
                }
            }
            if (!next) {
                return std::nullopt;
            }
            folder = *next;
            path.remove_prefix(taken);
        }
        return folder;
    }

    std::vector<std::vector<Entry>> folders_;
    std::map<std::pair<std::size_t, std::string>, std::size_t> targets_;
};

class ByteCollation : public Collation {
public:
    std::vector<std::size_t> sortedOrder(
        const std::vector<std::string_view>& texts) const override {
        std::vector<std::size_t> order(texts.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return texts[a] < texts[b]; });
        return order;
    }
};

class NoFiles : public StateFiles {
public:
    bool exists(const std::string&) const override { return false; }
    void read(const std::string&, const Pieces&) const override {}
    void write(const std::string&, const Content&) override {}
    std::string moveAside(const std::string&) override { return {}; }
    void readUserFile(const std::string&, const Pieces&) const override {}
    void writeUserFile(const std::string&, const Content&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GeneratedFolders folders(std::string_view(reinterpret_cast<const char*>(data), size));
    const ByteCollation collation;
    const NoFiles files;
    const AddedEntries added =
        expandAddedNames({"/top"}, {.folders = folders, .files = files, .collation = collation});

    // A folder met again through a link costs a listing, and is not gone through again.
    require(folders.listings <= folders.folderEntries() + 1, "a folder was gone through again");
    require(added.refusals.empty(), "a folder's files were refused as play list lines");
    require(std::ranges::is_sorted(added.entries), "the files are not in the collation's order");
    require(std::ranges::adjacent_find(added.entries) == added.entries.end(),
            "a file was given twice");
    for (const std::string& entry : added.entries) {
        require(entry.starts_with("/top/"), "a file not below the folder");
        require(isMediaFileName(entry), "a file the engine does not play");
        require(entry.find("/.") == std::string::npos, "a hidden file or folder");
    }
    return 0;
}
