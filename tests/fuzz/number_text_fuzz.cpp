// The number texts: a parse takes decimal numbers alone and raises nothing but a Failure, and the
// value it gives, written as text, parses back to itself.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/failure.h"
#include "tests/fuzz/fuzz_check.h"
#include "ui/number_text.h"

namespace {

// Optional sign, digits with an optional fraction (or a fraction alone), optional exponent.
bool isDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
        }
        return i - start;
    };
    const auto skip = [&](std::string_view set) {
        if (i < text.size() && set.find(text[i]) != std::string_view::npos) {
            ++i;
        }
    };
    skip("+-");
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        skip("+-");
        if (digits() == 0) {
            return false;
        }
    }
    return i == text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        number_text::parseSingle(text);
    } catch (const Failure&) {
    }
    long long value = 0;
    try {
        value = number_text::parse(text);
    } catch (const Failure&) {
        return 0;
    }
    require(isDecimalNumber(text), "a text that is not a decimal number is taken");
    require(number_text::parse(number_text::of(value)) == value,
            "a number written as text parses back otherwise");
    return 0;
}
