#include "bench/support/path_generator.h"

#include <array>
#include <random>

namespace {

constexpr std::array kWords = {
    "Blue",   "Night",   "River",  "Echo",    "Golden",  "Silent", "Dance", "Rain",
    "Summer", "Fire",    "Ocean",  "Dream",   "Wild",    "Heart",  "Light", "Shadow",
    "Velvet", "Morning", "Street", "Crystal", "Thunder", "Paper",  "Moon",  "Señor",
    "Café",   "Über",    "Storm",  "Garden",  "Mirror",  "Glass",  "Road",  "Winter"};
constexpr std::array kExtensions = {"mp3", "mp3", "mp3", "wav", "avi", "mpg", "wmv", "au"};
constexpr std::array kUsers = {"ann", "bob", "chris"};

}  // namespace

std::vector<std::string> realisticPaths(int count, unsigned seed) {
    std::mt19937 random(seed);
    const auto pick = [&random](const auto& items) {
        return std::string(
            items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)]);
    };
    const auto words = [&](int from, int to) {
        std::string text = pick(kWords);
        for (int n = std::uniform_int_distribution<int>(from, to)(random); n > 1; --n) {
            text += ' ' + pick(kWords);
        }
        return text;
    };
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int track = i % 14 + 1;
        paths.push_back("/home/" + pick(kUsers) + "/Music/" + words(1, 3) + "/" + words(1, 4) +
                        "/" + (track < 10 ? "0" : "") + std::to_string(track) + " - " +
                        words(2, 5) + "." + pick(kExtensions));
    }
    return paths;
}
