#include "playlist/list_format.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_sink.h"
#include "playlist/text_list.h"

namespace list_format {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The bytes an entry cannot hold: the read takes each as the end of a line or of the list.
constexpr std::string_view kEntryEnds("\r\n\0", 3);

// The first c in [from, to), or to.
const char* find(const char* from, const char* to, char c) {
    const void* found = std::memchr(from, c, static_cast<std::size_t>(to - from));
    return found != nullptr ? static_cast<const char*>(found) : to;
}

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
    // memchr finds the terminators of a large list many times faster than a byte-wise search for
    // either. The next line feed is looked for once and kept, so that a list ended by CRs alone
    // is not searched to its end for every line.
    const char* cursor = text.data();
    const char* const end = text.data() + text.size();
    const char* lineFeed = nullptr;
    while (cursor < end) {
        if (lineFeed == nullptr || lineFeed < cursor) {
            lineFeed = find(cursor, end, '\n');
        }
        const char* lineEnd = find(cursor, lineFeed, '\r');
        entries.append(std::string_view(cursor, static_cast<std::size_t>(lineEnd - cursor)));
        cursor = lineEnd;
        if (cursor < end) {
            // CR LF is one terminator; so is a CR or an LF alone.
            cursor += (*cursor == '\r' && cursor + 1 < end && cursor[1] == '\n') ? 2 : 1;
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
    return entry.find_first_of(kEntryEnds) == std::string_view::npos;
}

}  // namespace list_format
