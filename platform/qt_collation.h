#pragma once

#include "platform/collation.h"

// Alphabetical order by the collation of the user's locale, case ignored.
class QtCollation : public Collation {
public:
    std::vector<std::size_t> sortedOrder(const std::vector<std::string_view>& texts) const override;
};
