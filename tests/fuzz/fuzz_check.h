#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the run when a property of the code under fuzzing does not hold, so that libFuzzer keeps
// the input. Unlike assert it also holds in optimised builds.
inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz property broken: %s\n", what);
        std::abort();
    }
}
