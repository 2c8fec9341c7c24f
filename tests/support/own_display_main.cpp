// main() for a test program whose tests run on an X server of their own: ctest runs each test case
// as a process of its own, so that no two cases share a display and they may run side by side.
#include <gtest/gtest.h>

#include "tests/support/own_display.h"

int main(int argc, char** argv) {
    return runTestsOnOwnDisplay(argc, argv, [] { return RUN_ALL_TESTS(); });
}
