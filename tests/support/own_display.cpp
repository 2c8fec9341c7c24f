#include "tests/support/own_display.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

OwnDisplay::OwnDisplay() {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for the X server");
    }
    // The server picks a free display number and writes it to the pipe once it accepts clients.
    // It does not reset when its last client leaves: a test's next player, connecting while it
    // reset, would find no display.
    server_ = std::make_unique<ChildProcess>(
        "/usr/bin/Xvfb",
        std::vector<std::string>{"-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                                 "1024x768x24", "-nolisten", "tcp", "-noreset"},
        pipeFds[1]);
    close(pipeFds[1]);
    std::string number;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(pipeFds[0]);
    if (number.empty()) {
        throw std::runtime_error("the X server did not start");
    }
    name_ = ":" + number;
}

int runTestsOnOwnDisplay(int& argc, char** argv, const std::function<int()>& runTests) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    const OwnDisplay display;
    setenv("DISPLAY", display.name().c_str(), 1);
    return runTests();
}
