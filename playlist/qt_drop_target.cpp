/*
 * Switches file drops on the playlist view on or off, once a view is set.
 */
#include "playlist/qt_drop_target.h"

#include "playlist/playlist_view.h"

void QtDropTarget::registerTarget() {
    if (view_ != nullptr) {
        view_->setTakesFileDrops(true);
    }
}

void QtDropTarget::unregisterTarget() {
    if (view_ != nullptr) {
        view_->setTakesFileDrops(false);
    }
}
