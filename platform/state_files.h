#pragma once

#include <functional>
#include <string>

class ByteSink;

// The player's own files in its state directory (List.wl, Dir.ini, Plst2.ini) and the user's play
// list files. Every operation raises a Failure when it cannot be done; writes are atomic, so a
// failed write leaves the old file whole.
class StateFiles {
public:
    // Produces a file's content into the sink it is given.
    using Content = std::function<void(ByteSink&)>;

    virtual ~StateFiles() = default;
    // Whether the state file exists as a file, not a folder.
    virtual bool exists(const std::string& name) const = 0;
    virtual std::string read(const std::string& name) const = 0;
    // WriteHiddenFile: replaces the state file with the content.
    virtual void write(const std::string& name, const Content& content) = 0;

    // A user's play list: raises "Cannot open file %s" / "Cannot create file %s".
    virtual std::string readUserFile(const std::string& path) const = 0;
    virtual void writeUserFile(const std::string& path, const Content& content) = 0;
};
