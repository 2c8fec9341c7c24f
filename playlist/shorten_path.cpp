#include "playlist/shorten_path.h"

#include <algorithm>

#include "platform/text_measure.h"

namespace {

constexpr std::string_view kEllipsis = ".../";
constexpr std::string_view kRootEllipsis = "/.../";

// A folder part on its way to being shortened: what the cuts put in front ("", "/", ".../" or
// "/.../") and the entry's own folder part from some point on. Cutting moves the two views, so an
// entry of many folders is cut without copying its rest at every step.
struct FolderPart {
    std::string_view head;
    std::string_view tail;

    bool empty() const { return head.empty() && tail.empty(); }
    bool is(std::string_view text) const {
        return text.size() == head.size() + tail.size() && text.starts_with(head) &&
               text.substr(head.size()) == tail;
    }
    bool startsWith(char c) const { return head.empty() ? tail.starts_with(c) : head.front() == c; }
    void removePrefix(std::size_t count) {
        const std::size_t fromHead = std::min(count, head.size());
        head.remove_prefix(fromHead);
        tail.remove_prefix(std::min(count - fromHead, tail.size()));
    }
    std::string_view emptyTail() const { return tail.substr(tail.size()); }
};

// Cuts the first folder off a folder part, leaving "..." in its place. The rule works on the text
// as it stands: a folder part that begins with "." loses four bytes as if they were an earlier
// cut's "...", whatever they are.
FolderPart cutFirstFolder(FolderPart folder) {
    if (folder.is("/")) {
        return {{}, folder.emptyTail()};
    }
    const bool rooted = folder.startsWith('/');
    if (rooted) {
        folder.removePrefix(1);
    }
    if (folder.startsWith('.')) {
        folder.removePrefix(kEllipsis.size());
    }
    // Every head is at most a "/" and a ".../", both gone by now: the rest is the tail alone.
    const std::size_t slash = folder.tail.find('/');
    if (slash == std::string_view::npos) {
        return {rooted ? "/" : "", folder.emptyTail()};
    }
    return {rooted ? kRootEllipsis : kEllipsis, folder.tail.substr(slash + 1)};
}

}  // namespace

std::string ShortenPath(std::string_view path, int budget, const TextMeasure& measure) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return std::string(path);
    }
    const std::string_view name = path.substr(slash + 1);
    const std::int64_t nameAdvance = measure.advance(name);
    // Every longer candidate ends with the name and so is at least as wide: when the name alone
    // does not fit, it is the result, and one measurement suffices.
    if (TextMeasure::pixels(nameAdvance) > budget) {
        return std::string(name);
    }
    // A candidate is head + tail + name, joined after a "/" each time, so its advance is the sum
    // of theirs; the tail's advance is kept and lessened by what each cut takes off it.
    FolderPart folder{{}, path.substr(0, slash + 1)};
    std::int64_t tailAdvance = measure.advance(folder.tail);
    const auto fits = [&] {
        return TextMeasure::pixels(measure.advance(folder.head) + tailAdvance + nameAdvance) <=
               budget;
    };
    while (!folder.empty() && !fits()) {
        const FolderPart cut = folder.is(kRootEllipsis) ? FolderPart{kEllipsis, folder.emptyTail()}
                                                        : cutFirstFolder(folder);
        tailAdvance -= measure.advance(folder.tail.substr(0, folder.tail.size() - cut.tail.size()));
        folder = cut;
    }
    std::string shortened;
    shortened.reserve(folder.head.size() + folder.tail.size() + name.size());
    shortened += folder.head;
    shortened += folder.tail;
    shortened += name;
    return shortened;
}
