#include "playlist/list_format.h"

#include <algorithm>

#include "platform/byte_sink.h"
#include "playlist/text_list.h"

namespace list_format {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view upToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

}  // namespace

void write(const TextList& entries, ByteSink& sink) {
    for (int i = 0; i < entries.count(); ++i) {
        sink.write(entries.at(i));
        sink.write(kLineEnd);
    }
}

void read(std::string_view text, TextList& entries) {
    text = upToNul(text);
    entries.clear();
    // One pass to size the list, so that a million entries are stored without regrowing.
    const auto lineFeeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    entries.reserve(lineFeeds + 1, text.size());
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of(kLineEnd, start), text.size());
        entries.append(text.substr(start, end - start));
        start = end;
        if (start < text.size()) {
            // CR LF is one terminator; so is a CR or an LF alone.
            start += text.compare(start, kLineEnd.size(), kLineEnd) == 0 ? kLineEnd.size() : 1;
        }
    }
}

std::string readPath(std::string_view text) {
    text = upToNul(text);
    std::string path;
    path.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            path.append(kLineEnd);
            ++i;
        } else if (c == '\r' || c == '\n') {
            path.append(kLineEnd);
        } else {
            path.push_back(c);
        }
    }
    return path;
}

std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return text;
}

bool holdsAsOneLine(std::string_view entry) {
    return entry.find_first_of(kLineEnd) == std::string_view::npos;
}

}  // namespace list_format
