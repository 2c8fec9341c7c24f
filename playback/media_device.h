#pragma once

#include <string>

#include "platform/failure.h"
#include "playback/media_tags.h"

// A failure of the media device, with the engine's error text or "No MCI device open".
class MediaDeviceError : public Failure {
public:
    using Failure::Failure;
};

// The one media player of the main window: it holds at most one open file. Lengths and positions
// are in milliseconds.
class MediaDevice {
public:
    // Values of Mode(); callers test Stopped and Playing.
    static constexpr int kNotReady = 0;
    static constexpr int kStopped = 1;
    static constexpr int kPlaying = 2;
    static constexpr int kSeeking = 4;
    static constexpr int kPaused = 5;
    static constexpr int kOpen = 6;
    // The failure of every call that needs an open file, made while none is.
    static constexpr char kNotOpenText[] = "No MCI device open";

    virtual ~MediaDevice() = default;

    // The device is chosen from the file when it is opened.
    virtual void SelectDeviceAutomatically() = 0;
    virtual void SetFileName(const std::string& fileName) = 0;
    // The folder in which a relative FileName is looked for before the working directory: the
    // folder of the play list last opened. The file name itself stays as it is.
    virtual void SetSearchFolder(const std::string& folder) = 0;
    // Closes any open file, then opens FileName and leaves it stopped at position 0.
    virtual void Open() = 0;
    // Plays from the current position, rewinding first when at the end; returns at once.
    virtual void Play() = 0;
    // Pauses while playing, resumes while paused, does nothing otherwise.
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    // Leaves the device stopped at position ms.
    virtual void SetPosition(int ms) = 0;
    // Does nothing while no file is open.
    virtual void Close() = 0;
    virtual int Length() = 0;
    virtual int Position() = 0;
    virtual int Mode() = 0;
    // The open file's tags, read from the file alone as it was opened; none while no file is
    // open. Never fails.
    virtual MediaTags Tags() = 0;
};
