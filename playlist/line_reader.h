#pragma once

#include <string>
#include <string_view>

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

    explicit LineReader(TextList& entries, ByteOrderMark mark = ByteOrderMark::kKept);

    // Takes the next piece of the text. Returns false once a NUL has ended the text; every piece
    // after that is ignored.
    bool take(std::string_view piece);
    // Ends the text: the line under way, if any, counts. Pieces taken afterwards are ignored.
    void finish();

private:
    std::string_view entryOf(std::string_view line);

    TextList& entries_;
    bool dropMark_;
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

}  // namespace list_format
