#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "playlist/added_names.h"
#include "ui/dispatcher.h"

// Turns added names into entries (added_names.h) away from the window's thread, since a folder
// such as / or a play list of millions of lines takes seconds. Each request's result comes back
// as an event of its own, through the dispatcher, in the order of the requests: a request made
// while another is under way waits behind it.
class NameExpansion {
public:
    enum class Names {
        kExpanded,  // a drop's names: folders and play lists give their entries
        kAsGiven,   // the Add dialog's files: taken as they are, in their turn
    };
    using Done = std::function<void(AddedEntries added)>;

    virtual ~NameExpansion() = default;
    // done runs as an event of the kind given: a step when it starts a line.
    virtual void expand(std::vector<std::string> names, Names how, Dispatcher::Kind kind,
                        Done done) = 0;
    // Answers, before it returns, the requests made so far that it can within the bound, each as
    // expand would have: names already taken are kept when the window closes.
    virtual void finish(std::chrono::milliseconds bound) = 0;
    // Drops every request not yet answered: what takes longer than the close may wait for.
    virtual void cancel() = 0;
};

// What a request leads to, read now: the work every NameExpansion does, wherever it does it.
AddedEntries expandedNames(std::vector<std::string> names, NameExpansion::Names how,
                           const AddedNameSources& sources);
