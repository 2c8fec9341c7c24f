#include "playlist/shorten_path.h"

#include "platform/text_measure.h"

namespace {

constexpr std::string_view kEllipsis = ".../";
constexpr std::string_view kRootEllipsis = "/.../";

// Cuts the first folder off a folder part, leaving "..." in its place.
std::string cutFirstFolder(std::string folder) {
    if (folder == "/") {
        return {};
    }
    const bool rooted = folder.starts_with('/');
    if (rooted) {
        folder.erase(0, 1);
    }
    if (folder.starts_with('.')) {
        folder.erase(0, kEllipsis.size());
    }
    const std::size_t slash = folder.find('/');
    folder = slash == std::string::npos ? std::string()
                                        : std::string(kEllipsis) + folder.substr(slash + 1);
    return rooted ? "/" + folder : folder;
}

}  // namespace

std::string ShortenPath(std::string_view path, int budget, const TextMeasure& measure) {
    std::string result;
    AppendShortenedPath(result, path, budget, measure);
    return result;
}

void AppendShortenedPath(std::string& out, std::string_view path, int budget,
                         const TextMeasure& measure) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        out += path;
        return;
    }
    const std::string_view name = path.substr(slash + 1);
    // Every longer candidate ends with the name and so is at least as wide: when the name alone
    // does not fit, it is the result, and one measurement suffices.
    if (measure.width(name) > budget) {
        out += name;
        return;
    }
    std::string folder(path.substr(0, slash + 1));
    std::string result(path);
    while (!folder.empty() && measure.width(result) > budget) {
        folder =
            folder == kRootEllipsis ? std::string(kEllipsis) : cutFirstFolder(std::move(folder));
        result = folder + std::string(name);
    }
    out += result;
}
