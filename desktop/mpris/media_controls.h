#pragma once

#include <string>

#include "desktop/mpris/media_status.h"
#include "playlist/list_format.h"
#include "ui/dispatcher.h"

class Player;

// The transport commands the desktop's media controls and the keyboard's media keys start.
enum class MediaCommand { Play, Pause, PlayPause, Stop, Next, Previous };

// How command enters the dispatcher: Next and Previous start a line as their first act, so they
// are steps.
Dispatcher::Kind dispatchKindOf(MediaCommand command);

// The player as the desktop's media controls see it. Every command is one the player's buttons,
// keys or sliders start, under the command flag its button tests; the caller runs each one
// through the dispatcher, like a click.
class MediaControls {
public:
    explicit MediaControls(Player& player) : player_(player) {}

    void run(MediaCommand command);
    // Moves the position by offsetUs; before the start it goes to the start, past the end on to
    // the next line. Returns whether it moved the position within the track.
    bool seekBy(long long offsetUs);
    // Moves to positionUs of the track trackId; a track no longer current or a position outside
    // the track is ignored. Returns whether it moved the position.
    bool setPosition(const std::string& trackId, long long positionUs);
    // Opens the file as a later start given it does: appended as a drop of it (a folder's media
    // files, a play list's entries) and the first appended line played. Refuses a name that cannot
    // be a playlist entry, changing nothing, and returns why (kNone when it took the name).
    list_format::EntryFault openFile(const std::string& path);
    // Moves the volume slider to volume (0..1) of its range.
    void setVolume(double volume);
    // Closes the player as Escape does, saving the playlist.
    void quit();
    // Shows the main window and brings it to the front, as a second start does.
    void raise();

    MediaStatus status() const;
    // The device's position, read now.
    long long positionUs() const;

private:
    // The tags of the track whose file the device holds, or held last: Stop lets the file go, and
    // the track is still the one it was.
    struct TrackTags {
        std::string trackId;
        std::string filePath;
        MediaTags tags;
    };

    // Whether the device stands stopped between two tracks of an advance: at the end of a track
    // with a line after it, which the end-of-track watcher starts at its next tick.
    bool betweenTracks(int mode) const;
    // The tags of the current track, as status() has it so far.
    MediaTags tagsOf(const MediaStatus& status, int mode) const;
    // Releases the position slider's thumb at ms, as a drag of it does.
    void seekTo(long long ms);
    int mode() const;

    Player& player_;
    mutable TrackTags lastTags_;
};
