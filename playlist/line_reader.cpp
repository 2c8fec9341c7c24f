#include "playlist/line_reader.h"

#include <cstring>

#include "playlist/text_list.h"

namespace list_format {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first c in [from, to), or to.
const char* find(const char* from, const char* to, char c) {
    const void* found = std::memchr(from, c, static_cast<std::size_t>(to - from));
    return found != nullptr ? static_cast<const char*>(found) : to;
}

}  // namespace

LineReader::LineReader(TextList& entries, ByteOrderMark mark, std::size_t longestLine)
    : entries_(entries), dropMark_(mark == ByteOrderMark::kDropped), longestLine_(longestLine) {}

bool LineReader::take(std::string_view piece) {
    if (ended_) {
        return false;
    }
    const std::size_t nul = piece.find('\0');
    piece = piece.substr(0, nul);
    if (afterCr_ && !piece.empty()) {
        afterCr_ = false;
        if (piece.front() == '\n') {
            piece.remove_prefix(1);
        }
    }
    // memchr finds the terminators of a large list many times faster than a byte-wise search for
    // either. The next line feed is looked for once and kept, so that a list ended by CRs alone
    // is not searched to its end for every line.
    const char* cursor = piece.data();
    const char* const end = piece.data() + piece.size();
    const char* lineFeed = nullptr;
    while (cursor < end) {
        if (lineFeed == nullptr || lineFeed < cursor) {
            lineFeed = find(cursor, end, '\n');
        }
        const char* lineEnd = find(cursor, lineFeed, '\r');
        const std::string_view line(cursor, static_cast<std::size_t>(lineEnd - cursor));
        if (lineEnd == end) {
            keepCut(line);
            break;
        }
        endLine(line, LastLine::kNo);
        // CR LF is one terminator; so is a CR or an LF alone.
        if (*lineEnd == '\r' && lineEnd + 1 == end) {
            afterCr_ = true;
        }
        cursor = lineEnd + ((*lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n') ? 2 : 1);
    }
    if (nul != std::string_view::npos) {
        finish();
        return false;
    }
    return true;
}

void LineReader::finish() {
    if (ended_) {
        return;
    }
    ended_ = true;
    // A last line without terminator counts; a final terminator adds no empty line.
    if (cutTooLong_ || !cutLine_.empty()) {
        endLine({}, LastLine::kYes);
    }
    cutLine_ = std::string();
}

void LineReader::keepCut(std::string_view start) {
    if (cutTooLong_) {
        return;
    }
    // The first line may still lose a byte-order mark: its bytes count after that.
    const std::size_t mark = firstLine_ && dropMark_ ? kByteOrderMark.size() : 0;
    const std::size_t room = longestLine_ == kNoLimit ? kNoLimit : longestLine_ + mark;
    if (start.size() > room - cutLine_.size()) {
        cutTooLong_ = true;
        cutLine_ = std::string();
        return;
    }
    cutLine_.append(start);
}

void LineReader::endLine(std::string_view rest, LastLine last) {
    std::string_view line = rest;
    if (cutTooLong_ || !cutLine_.empty()) {
        keepCut(rest);
        line = cutLine_;
    }
    if (cutTooLong_) {
        refuseLine();
    } else if (const std::string_view entry = entryOf(line); entry.size() > longestLine_) {
        refuseLine();
    } else if (!entry.empty() || last == LastLine::kNo) {
        entries_.append(entry);
    }
    cutTooLong_ = false;
    cutLine_.clear();
}

void LineReader::refuseLine() {
    ++refusedLines_;
    firstLine_ = false;
}

std::string_view LineReader::entryOf(std::string_view line) {
    if (firstLine_) {
        firstLine_ = false;
        if (dropMark_ && line.starts_with(kByteOrderMark)) {
            line.remove_prefix(kByteOrderMark.size());
        }
    }
    return line;
}

}  // namespace list_format
