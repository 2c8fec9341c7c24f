#pragma once

// The playlist view as the one target for files dropped from a file manager.
class DropTarget {
public:
    virtual ~DropTarget() = default;
    virtual void registerTarget() = 0;
    virtual void unregisterTarget() = 0;
};
