#pragma once

#include "playlist/drop_target.h"

class PlaylistView;

// The playlist view as the one target for files dropped from a file manager.
class QtDropTarget : public DropTarget {
public:
    void setView(PlaylistView* view) { view_ = view; }

    void registerTarget() override;
    void unregisterTarget() override;

private:
    PlaylistView* view_ = nullptr;
};
