#pragma once

#include <string>

#include "playback/media_tags.h"

// What the desktop's media controls show of the player: the track last started and what the
// player can do now. Between the tracks of an advance the player plays on.
struct MediaStatus {
    enum class Playback { Stopped, Playing, Paused };

    Playback playback = Playback::Stopped;
    // An object path naming the line of the track, or kNoTrack before any track was started.
    std::string trackId;
    std::string filePath;  // absolute, as the device opens it; "" when there is none
    // The file's own tags, with its bare name for a title where they give none.
    MediaTags tags;
    long long lengthUs = 0;
    double volume = 0;  // 0..1
    bool canPlay = false;
    bool canPause = false;
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canSeek = false;

    static constexpr const char* kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";
};
