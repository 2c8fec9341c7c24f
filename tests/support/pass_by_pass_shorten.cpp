#include "tests/support/pass_by_pass_shorten.h"

#include "platform/text_measure.h"

namespace {

constexpr std::string_view kEllipsis = ".../";
constexpr std::string_view kRootEllipsis = "/.../";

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

std::string passByPassShorten(std::string_view path, int budget, const TextMeasure& measure) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return std::string(path);
    }
    const std::string name(path.substr(slash + 1));
    std::string folder(path.substr(0, slash + 1));
    std::string result(path);
    while (!folder.empty() && measure.width(result) > budget) {
        folder = folder == kRootEllipsis ? std::string(kEllipsis) : cutFirstFolder(folder);
        result = folder + name;
    }
    return result;
}
