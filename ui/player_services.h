#pragma once

class Collation;
class DropTarget;
class FileDialogs;
class Folders;
class MediaDevice;
class NameExpansion;
class ProgramLauncher;
class StateFiles;
class TextMeasure;
class TimeFormat;
class TimerHost;
class TrayIcon;
class VolumeControl;
class WindowOps;

// The platform the player stands on: the Qt and libmpv adapters in the program, fakes in tests.
struct PlayerServices {
    TimerHost& timers;
    MediaDevice& mediaDevice;
    const TextMeasure& listTextWidth;   // the playlist view's font
    const TextMeasure& titleTextWidth;  // the title strip's font
    const Collation& collation;
    const TimeFormat& timeFormat;
    StateFiles& files;
    const Folders& folders;
    NameExpansion& expansion;
    FileDialogs& dialogs;
    DropTarget& dropTarget;
    VolumeControl& volumeControl;
    TrayIcon& trayIcon;
    WindowOps& window;
    ProgramLauncher& launcher;
};
