#include "playlist/name_expansion.h"

#include <utility>

AddedEntries expandedNames(std::vector<std::string> names, NameExpansion::Names how,
                           const AddedNameSources& sources) {
    if (how == NameExpansion::Names::kAsGiven) {
        return {.entries = std::move(names), .refusals = {}};
    }
    return expandAddedNames(names, sources);
}
