// A play list read in pieces: however the file's bytes are cut into pieces, the reader finds the
// same entries as in the whole text, and the entries are what the whole-text reader finds once a
// byte-order mark is taken off.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "playlist/line_reader.h"
#include "playlist/list_format.h"
#include "playlist/text_list.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The entries of text read in pieces; each piece's length is taken from cuts, one byte each.
TextList readInPieces(std::string_view text, std::string_view cuts) {
    TextList entries;
    list_format::LineReader reader(entries, list_format::LineReader::ByteOrderMark::kDropped);
    std::size_t cut = 0;
    while (!text.empty()) {
        const std::size_t length =
            cuts.empty() ? text.size() : static_cast<unsigned char>(cuts[cut++ % cuts.size()]) + 1;
        const std::string_view piece = text.substr(0, length);
        text.remove_prefix(piece.size());
        if (!reader.take(piece)) {
            break;
        }
    }
    reader.finish();
    return entries;
}

}  // namespace

// The input's first byte says how many of the following bytes give the cuts; the rest is the
// play list's text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) {
        return 0;
    }
    const std::size_t cutCount =
        std::min<std::size_t>(static_cast<unsigned char>(input[0]) % 16, input.size() - 1);
    const std::string_view cuts = input.substr(1, cutCount);
    const std::string_view text = input.substr(1 + cutCount);

    const TextList whole = readInPieces(text, {});
    require(sameEntries(readInPieces(text, cuts), whole), "a cut changes the entries read");
    TextList plain;
    list_format::read(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text,
                      plain);
    require(sameEntries(whole, plain), "the piece reader and the whole-text reader differ");
    return 0;
}
