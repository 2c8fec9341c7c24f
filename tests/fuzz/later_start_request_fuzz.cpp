// A line on the instance socket: whatever a client sends, the parse either refuses it or gives
// names that, handed over again, come back as themselves, in lines within the server's limit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/later_start_requests.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Small, so that the fuzzer's short inputs are split over several lines too.
constexpr std::size_t kLineLimit = 64;
constexpr std::string_view kOpenWord = "open";

// The bytes a name takes in a request line.
std::size_t encodedSize(const std::string& name) {
    return later_start_requests::linesFor({name}, SIZE_MAX).front().size() - kOpenWord.size() - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace later_start_requests;
    const auto request = parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!request) {
        return 0;
    }
    require(request->kind == Request::Kind::kShow || !request->names.empty(),
            "an open or add request without names");
    std::vector<std::string> received;
    bool first = true;
    const std::vector<std::string> lines = linesFor(request->names, kLineLimit);
    for (const std::string& line : lines) {
        require(line.size() <= kLineLimit, "a request line over the limit");
        require(line.find('\n') == std::string::npos, "a request line with a line end");
        const auto again = parse(line);
        require(again.has_value(), "a request line that its own parse refuses");
        // Without names, or with none that fits a line, the player is only asked to show itself.
        if (again->kind == Request::Kind::kShow) {
            require(lines.size() == 1, "a show request among others");
            continue;
        }
        require(again->kind == (first ? Request::Kind::kOpen : Request::Kind::kAdd),
                "the lines are not one open and then adds");
        first = false;
        received.insert(received.end(), again->names.begin(), again->names.end());
    }
    // The names come back in order; only one too long for a line of its own is left out.
    std::size_t next = 0;
    for (const std::string& name : request->names) {
        if (next < received.size() && received[next] == name) {
            ++next;
        } else {
            require(encodedSize(name) + kOpenWord.size() + 1 > kLineLimit,
                    "a name that fits a line was lost");
        }
    }
    require(next == received.size(), "names came back that were not sent, or out of order");
    return 0;
}
