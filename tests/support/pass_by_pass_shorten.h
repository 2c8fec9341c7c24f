#pragma once

#include <string>
#include <string_view>

class TextMeasure;

// The shortening rule as it reads, one cut and one measurement of the whole candidate a pass:
// the reference the player's linear ShortenPath must agree with. Its time grows with the square
// of the folder count, so it suits short paths only.
std::string passByPassShorten(std::string_view path, int budget, const TextMeasure& measure);
