#pragma once

#include <optional>
#include <string>

// The user's locale's time of day: parsing "h:m:s" and writing it in the long time format.
class TimeFormat {
public:
    virtual ~TimeFormat() = default;
    // The time given as hours, minutes and seconds, in the locale's long time format without any
    // time-zone part; nothing when the locale cannot read "h:m:s" as a time.
    virtual std::optional<std::string> longTime(const std::string& hms) const = 0;
};
