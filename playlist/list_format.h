#pragma once

#include <cstddef>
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

// The longest entry a playlist takes, the longest path the system opens: a longer line of a play
// list cannot be a file, and holding it would cost the memory of the whole line.
constexpr std::size_t kLongestEntry = 4095;

// Why a name cannot be an entry. A line break would split it in two when the list is read back,
// a NUL would end the list there, losing every entry after it, and a longer one is no path.
enum class EntryFault { kNone, kLineBreak, kNul, kTooLong };

EntryFault entryFaultOf(std::string_view name);
// What a refusal says of a name with the fault, after "a file name": "with a line break", "with a
// NUL byte", "longer than 4,095 bytes".
std::string_view describe(EntryFault fault);
// The sentence that refuses a name with the fault: "A file name with a line break cannot be a
// playlist entry".
std::string refusalOf(EntryFault fault);

// A line of a play list that is no entry: a comment ("#" as its very first byte), or an empty
// line, which could never play.
bool isCommentLine(std::string_view entry);

}  // namespace list_format
