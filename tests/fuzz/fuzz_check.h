#pragma once

#include <cstdio>
#include <cstdlib>

#include "playlist/text_list.h"

// Stops the run when a property of the code under fuzzing does not hold, so that libFuzzer keeps
// the input. Unlike assert it also holds in optimised builds.
inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz property broken: %s\n", what);
        std::abort();
    }
}

// Whether two lists hold the same texts in the same order.
inline bool sameEntries(const TextList& a, const TextList& b) {
    if (a.count() != b.count()) {
        return false;
    }
    for (int i = 0; i < a.count(); ++i) {
        if (a.at(i) != b.at(i)) {
            return false;
        }
    }
    return true;
}
