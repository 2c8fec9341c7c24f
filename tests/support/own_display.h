#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tests/support/child_process.h"

// An X server of the test's own, so that no other test's window takes its focus, its pointer or
// its keys, and nothing it puts on the display (a tray host, a property on the root window) is
// seen by another test.
class OwnDisplay {
public:
    OwnDisplay();
    // The display's name, such as ":5".
    const std::string& name() const { return name_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};

// The main of a test program whose tests run on a display of their own: reads the test options,
// then, unless only the list of tests is asked for, starts the X server, makes it the process's
// DISPLAY and returns what runTests returns (RUN_ALL_TESTS, after any set-up of its own).
int runTestsOnOwnDisplay(int& argc, char** argv, const std::function<int()>& runTests);
