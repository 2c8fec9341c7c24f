#pragma once

#include <string>
#include <vector>

#include "platform/virtual_clock.h"
#include "tests/support/fakes.h"
#include "ui/player.h"

// A player on fakes and a virtual clock, for tests of its logic that never wait on wall time.
struct PlayerFixture {
    VirtualClock clock;
    FakeMediaDevice device;
    FixedWidthMeasure listWidth;
    FixedWidthMeasure titleWidth;
    CaseIgnoringCollation collation;
    TwentyFourHourTime timeFormat;
    MemoryFiles files;
    ScriptedDialogs dialogs;
    FakeDropTarget dropTarget;
    RecordingVolume volume;
    FakeTrayIcon tray;
    FakeWindow window;
    FakeLauncher launcher;
    Player player{PlayerServices{
        .timers = clock,
        .mediaDevice = device,
        .listTextWidth = listWidth,
        .titleTextWidth = titleWidth,
        .collation = collation,
        .timeFormat = timeFormat,
        .files = files,
        .dialogs = dialogs,
        .dropTarget = dropTarget,
        .volumeControl = volume,
        .trayIcon = tray,
        .window = window,
        .launcher = launcher,
    }};

    // Fills the playlist with entries and rebuilds the view, as loading a list does.
    void load(const std::vector<std::string>& entries);
    // Lets ms pass for both the timers and the playing device, a second at a time.
    void run(int ms);
    std::vector<std::string> viewLines() const;
    std::vector<std::string> paths() const;
};
