#pragma once

#include <functional>
#include <string>
#include <string_view>

class ByteSink;

// The player's own files in its state directory (List.wl, Dir.ini, Plst2.ini) and the user's play
// list files. Every operation raises a Failure when it cannot be done; writes are atomic, so a
// failed write leaves the old file whole. Only regular files are read or replaced: a FIFO, a
// device or a folder under the name is a failure.
class StateFiles {
public:
    // Produces a file's content into the sink it is given.
    using Content = std::function<void(ByteSink&)>;
    // Takes a file's content piece by piece, in order; returns false when it wants no more.
    using Pieces = std::function<bool(std::string_view piece)>;

    virtual ~StateFiles() = default;
    // Whether the state file exists as a file, not a folder.
    virtual bool exists(const std::string& name) const = 0;
    // Hands the state file's content to take, so that a large file is never held whole.
    virtual void read(const std::string& name, const Pieces& take) const = 0;
    // WriteHiddenFile: replaces the state file with the content.
    virtual void write(const std::string& name, const Content& content) = 0;
    // Renames the state file to a new name beside it that nothing had yet, so that it is kept
    // and its own name is free; returns the full path it is kept under.
    virtual std::string moveAside(const std::string& name) = 0;

    // A user's play list: raises "Cannot open file %s" / "Cannot create file %s".
    virtual void readUserFile(const std::string& path, const Pieces& take) const = 0;
    virtual void writeUserFile(const std::string& path, const Content& content) = 0;
};
