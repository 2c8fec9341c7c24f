#include "playlist/list_format.h"

#include "platform/byte_sink.h"
#include "playlist/line_reader.h"
#include "playlist/text_list.h"

namespace list_format {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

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
    entries.clear();
    LineReader lines(entries);
    lines.take(text);
    lines.finish();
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

EntryFault entryFaultOf(std::string_view name) {
    if (name.find_first_of("\r\n") != std::string_view::npos) {
        return EntryFault::kLineBreak;
    }
    if (name.find('\0') != std::string_view::npos) {
        return EntryFault::kNul;
    }
    if (name.size() > kLongestEntry) {
        return EntryFault::kTooLong;
    }
    return EntryFault::kNone;
}

std::string_view describe(EntryFault fault) {
    switch (fault) {
        case EntryFault::kLineBreak:
            return "with a line break";
        case EntryFault::kNul:
            return "with a NUL byte";
        case EntryFault::kTooLong:
            return "longer than 4,095 bytes";
        case EntryFault::kNone:
            break;
    }
    return "";
}

std::string refusalOf(EntryFault fault) {
    return "A file name " + std::string(describe(fault)) + " cannot be a playlist entry";
}

bool isCommentLine(std::string_view entry) {
    return entry.empty() || entry.front() == '#';
}

}  // namespace list_format
