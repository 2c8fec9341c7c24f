#include "playlist/list_format.h"

#include "platform/byte_sink.h"
#include "playlist/line_reader.h"
#include "playlist/text_list.h"

namespace list_format {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// The bytes an entry cannot hold: the read takes each as the end of a line or of the list.
constexpr std::string_view kEntryEnds("\r\n\0", 3);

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

bool holdsAsOneLine(std::string_view entry) {
    return entry.find_first_of(kEntryEnds) == std::string_view::npos;
}

bool isCommentLine(std::string_view entry) {
    return entry.empty() || entry.front() == '#';
}

}  // namespace list_format
