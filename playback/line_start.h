#pragma once

#include <string>

// What a start's opening of its file reads of the player, taken as the start's first block ends,
// so that the open reads the same whether it runs at once or later.
struct LineStart {
    std::string path;
    std::string searchFolder;
    int selection = -1;
    bool listEmpty = true;
};
