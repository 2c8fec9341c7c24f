#pragma once

#include <string_view>

// Where a file's content goes, piece by piece, so that a large list is never held twice.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Raises a Failure when the bytes cannot be taken.
    virtual void write(std::string_view bytes) = 0;
};
