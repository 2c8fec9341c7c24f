#pragma once

#include <string>
#include <string_view>

#include "platform/byte_sink.h"

// Collects the content in memory.
class StringSink : public ByteSink {
public:
    void write(std::string_view bytes) override { text.append(bytes); }

    std::string text;
};
