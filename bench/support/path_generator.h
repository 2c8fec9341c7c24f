#pragma once

#include <string>
#include <vector>

// Playlist entries as a music folder holds them: /home/<user>/Music/<artist>/<album>/<nn> -
// <title>.<ext>, with names drawn from a fixed seed so every run measures the same list.
std::vector<std::string> realisticPaths(int count, unsigned seed = 7);
