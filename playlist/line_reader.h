#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "playlist/list_format.h"
#include "playlist/text_list.h"

namespace list_format {

// Splits a text that arrives in pieces into the lines of the list format and appends each line to
// the entries as soon as it is complete: only a line that a piece boundary cuts is held apart, so
// memory grows with the entries kept, not with the text. CR LF, CR alone and LF alone end a line,
// also when the CR ends one piece and the LF begins the next; a NUL ends the text; a last line
// without terminator counts, and a final terminator adds no empty line. Pure: it reads nothing.
class LineReader {
public:
    // A play list written by another program may begin with a UTF-8 byte-order mark, which is not
    // part of its first line; the player's own list keeps every byte.
    enum class ByteOrderMark { kKept, kDropped };

    // No limit on a line: the player's own list keeps every entry it wrote.
    static constexpr std::size_t kNoLimit = SIZE_MAX;

    // A line longer than longestLine bytes is refused: it is not kept, and only its bytes up to
    // the limit are ever held, however long it runs.
    explicit LineReader(TextList& entries, ByteOrderMark mark = ByteOrderMark::kKept,
                        std::size_t longestLine = kNoLimit);

    // Takes the next piece of the text. Returns false once a NUL has ended the text; every piece
    // after that is ignored.
    bool take(std::string_view piece);
    // Ends the text: the line under way, if any, counts. Pieces taken afterwards are ignored.
    void finish();

    // How many lines were refused as too long.
    std::size_t refusedLines() const { return refusedLines_; }

private:
    std::string_view entryOf(std::string_view line);
    // Takes the start of a line that the end of a piece cut.
    void keepCut(std::string_view start);
    enum class LastLine { kNo, kYes };
    // Takes a line whose end was found; the start of it, if a piece boundary cut it, is held.
    void endLine(std::string_view rest, LastLine last);
    void refuseLine();

    TextList& entries_;
    bool dropMark_;
    std::size_t longestLine_;
    std::size_t refusedLines_ = 0;
    bool cutTooLong_ = false;  // the line under way is already past the limit
    bool firstLine_ = true;
    bool afterCr_ = false;  // the last piece ended with a CR, whose LF may begin the next one
    bool ended_ = false;
    std::string cutLine_;  // the start of a line that the end of a piece cut
};

// The entries of a list file that read(take) hands over piece by piece: only the entries are
// held, never the whole file, and the reading stops at the NUL that ends the text.
template <class ReadFile>
TextList entriesOf(ReadFile&& read, LineReader::ByteOrderMark mark) {
    TextList entries;
    LineReader lines(entries, mark);
    read([&](std::string_view piece) { return lines.take(piece); });
    lines.finish();
    return entries;
}

// The lines of a play list file, each at most kLongestEntry bytes, and how many were refused.
struct PlayListLines {
    TextList entries;
    std::size_t refusedLines = 0;
};

// As entriesOf, for a play list written by anyone: a byte-order mark is dropped and a line that
// cannot be a path is refused without holding it.
template <class ReadFile>
PlayListLines playListLinesOf(ReadFile&& read) {
    PlayListLines result;
    LineReader lines(result.entries, LineReader::ByteOrderMark::kDropped, kLongestEntry);
    read([&](std::string_view piece) { return lines.take(piece); });
    lines.finish();
    result.refusedLines = lines.refusedLines();
    return result;
}

}  // namespace list_format
