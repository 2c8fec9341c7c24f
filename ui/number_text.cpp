#include "ui/number_text.h"

#include <charconv>
#include <cmath>

#include "platform/failure.h"

namespace number_text {

namespace {

double parseDouble(const std::string& text) {
    double value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a minus sign but no plus sign, so a plus sign is passed over here; a minus
    // sign after it would then be taken as well.
    const bool plusSign = first != last && *first == '+';
    if (plusSign) {
        ++first;
    }
    const bool twoSigns = plusSign && first != last && *first == '-';
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (text.empty() || twoSigns || error != std::errc() || end != last || !std::isfinite(value)) {
        throw Failure("'" + text + "' is not a valid floating point value");
    }
    return value;
}

}  // namespace

long long parse(const std::string& text) {
    const double value = std::trunc(parseDouble(text));
    if (std::fabs(value) >= 9.2e18) {
        throw Failure("'" + text + "' is not a valid integer value");
    }
    return static_cast<long long>(value);
}

float parseSingle(const std::string& text) {
    return static_cast<float>(parseDouble(text));
}

std::string of(long long value) {
    return std::to_string(value);
}

}  // namespace number_text
