#pragma once

#include <stdexcept>
#include <string>

// A failure raised by one of the player's steps. Guarded blocks swallow it; one that escapes every
// guard is shown in the error box.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};
