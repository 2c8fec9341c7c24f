// List.wl: whatever the reader takes from a file writes out and reads back as the same entries
// and the same bytes, and every name the adding check lets in comes back from it as itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/string_sink.h"
#include "playlist/list_format.h"
#include "playlist/text_list.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::string written(const TextList& entries) {
    StringSink sink;
    list_format::write(entries, sink);
    return sink.text;
}

// The input as the text of a List.wl.
void readWriteReadWrite(std::string_view text) {
    TextList first;
    list_format::read(text, first);
    const std::string once = written(first);
    TextList second;
    list_format::read(once, second);
    require(sameEntries(first, second), "a written list reads back as other entries");
    require(written(second) == once, "a list read back writes other bytes");
}

// The input as names arriving from a drop or the Add dialog, "|" between them.
void takenNamesComeBack(std::string_view names) {
    TextList taken;
    for (std::size_t start = 0; start <= names.size();) {
        const std::size_t bar = std::min(names.find('|', start), names.size());
        const std::string_view name = names.substr(start, bar - start);
        if (list_format::entryFaultOf(name) == list_format::EntryFault::kNone) {
            taken.append(name);
        }
        start = bar + 1;
    }
    TextList read;
    list_format::read(written(taken), read);
    require(sameEntries(taken, read), "a name let in does not come back from the list as itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    readWriteReadWrite(input);
    takenNamesComeBack(input);
    return 0;
}
