#pragma once

#include <string>

// The player keeps its numbers as decimal texts, "" meaning no value. They are compared as texts;
// to use one as a number it is parsed as a decimal number and truncated toward zero.
namespace number_text {

// Raises a Failure for "" and for anything that is not a decimal number.
long long parse(const std::string& text);

// The parse for the one place that compares numbers as numbers: as single-precision values.
float parseSingle(const std::string& text);

std::string of(long long value);

}  // namespace number_text
