#pragma once

#include <string>

#include "platform/failure.h"

// The rules a list box keeps for its indices, shared by the lists that stand in for one.
namespace list_index {

inline constexpr int kNone = -1;

// What reading outside the list raises.
inline Failure outOfBounds(int index) {
    return Failure("List index out of bounds (" + std::to_string(index) + ")");
}

// The selection after selecting index in a list of count lines: none outside it.
inline int selected(int index, int count) {
    return index >= 0 && index < count ? index : kNone;
}

// The selection after the line at removed went: gone with it, or moved up with the lines below.
inline int afterRemoving(int selection, int removed) {
    if (selection == removed) {
        return kNone;
    }
    return selection > removed ? selection - 1 : selection;
}

}  // namespace list_index
