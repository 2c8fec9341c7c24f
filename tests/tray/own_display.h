#pragma once

#include <memory>
#include <string>

#include "tests/tray/child_process.h"

// An X server of the test's own, so that a tray host on it is seen by no other test.
class OwnDisplay {
public:
    OwnDisplay();
    // The display's name, such as ":5".
    const std::string& name() const { return name_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};
