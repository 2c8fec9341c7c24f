#pragma once

#include <string>
#include <string_view>

class ByteSink;
class TextList;

// The text forms of the player's files. Entries are bytes and stay bytes: nothing is decoded.
namespace list_format {

// List format: every entry followed by CR LF, the last one included; an empty list writes nothing.
void write(const TextList& entries, ByteSink& sink);

// Replaces the entries with the lines of a whole text, by the rules of LineReader (line_reader.h),
// which takes a file's text piece by piece.
void read(std::string_view text, TextList& entries);

// Path format, read: the whole text, up to a NUL, with a CR or LF alone turned into CR LF.
std::string readPath(std::string_view text);

// Whether the entry reads back as the one entry it is: a line break would split it in two, and a
// NUL would end the list there, losing every entry after it.
bool holdsAsOneLine(std::string_view entry);

// A line of a play list that is no entry: a comment ("#" as its very first byte), or an empty
// line, which could never play.
bool isCommentLine(std::string_view entry);

}  // namespace list_format
