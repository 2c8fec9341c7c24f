#pragma once

#include <string>
#include <string_view>

class TextMeasure;

// The budget, in pixels, to which playlist lines and the title are shortened.
inline constexpr int kShortenBudget = 25;

// Shortens a path for display by replacing its leading folders with "...", one at a time, until it
// fits the budget; the bare file name is the shortest form, returned even when it does not fit. A
// path without "/" comes back unchanged.
std::string ShortenPath(std::string_view path, int budget, const TextMeasure& measure);
