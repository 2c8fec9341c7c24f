#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The requests a later start sends the running player over the instance's socket, one line each:
//
//   show            show the main window
//   open NAME...    append the names, play the first line appended and show the main window
//   add NAME...     append the names: the rest of an open that did not fit on one line
//
// The names follow the word, each after one space. A name is its bytes, with every byte that is
// not a printable ASCII character other than a space or "%" written as "%" and two upper-case
// hexadecimal digits; so any byte survives, whatever the locale, and no name holds a space or a
// line end.
//
// The player answers each line on the same connection, with a line of its own: "ok" once it has
// taken the request (its work is queued, and will be done as if the user had asked for it), and
// "refused" for a line that is no request. A later start ends well only on "ok" to every line.
namespace later_start_requests {

inline constexpr std::string_view kTaken = "ok";
inline constexpr std::string_view kRefused = "refused";

struct Request {
    enum class Kind { kShow, kOpen, kAdd };
    Kind kind = Kind::kShow;
    std::vector<std::string> names;
};

// The lines, without their line ends, that hand the names over, none longer than maxLineBytes:
// one open request, and add requests for the names that do not fit in it. Without names, one
// show request. A name too long for any line, which no argument of a program can be, is left out.
std::vector<std::string> linesFor(const std::vector<std::string>& names, std::size_t maxLineBytes);

// The request a line holds; nothing when it is none of the forms above.
std::optional<Request> parse(std::string_view line);

}  // namespace later_start_requests
