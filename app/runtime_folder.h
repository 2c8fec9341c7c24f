#pragma once

#include <string>

// The private folder that holds the instance lock and the request socket. Anyone who can write
// to it could hold the lock or stand in for the socket, so only a real folder (not a symbolic
// link) owned by the user with mode 0700 will do: $XDG_RUNTIME_DIR when it is one, otherwise
// wavelark-<uid> in the temporary folder, which the player makes so and which must be so.
struct RuntimeFolder {
    // Empty when no such folder could be had.
    std::string path;
    // Why not, when path is empty.
    std::string problem;
};

RuntimeFolder privateRuntimeFolder();
