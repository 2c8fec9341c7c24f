#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The user's locale's alphabetical order, ignoring case.
class Collation {
public:
    virtual ~Collation() = default;
    // The indices of texts in ascending order; texts that compare equal keep their order.
    virtual std::vector<std::size_t> sortedOrder(
        const std::vector<std::string_view>& texts) const = 0;
};
