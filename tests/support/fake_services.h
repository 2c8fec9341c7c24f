#pragma once

#include <deque>

#include "platform/virtual_clock.h"
#include "tests/support/fakes.h"
#include "ui/player_services.h"

// Real services that a test or benchmark puts in place of some of the fakes.
struct ServiceReplacements {
    const TextMeasure* listTextWidth = nullptr;
    const TextMeasure* titleTextWidth = nullptr;
    const Collation* collation = nullptr;
    StateFiles* files = nullptr;
    const Folders* folders = nullptr;
    WindowOps* window = nullptr;
    NameExpansion* expansion = nullptr;
};

// Every platform service as a fake, and the services a player gets from them.
struct FakeServices {
    VirtualClock clock;
    FakeMediaDevice device;
    FixedWidthMeasure listWidth;
    FixedWidthMeasure titleWidth;
    CaseIgnoringCollation collation;
    TwentyFourHourTime timeFormat;
    MemoryFiles files;
    MemoryFolders folders;
    ScriptedDialogs dialogs;
    FakeDropTarget dropTarget;
    RecordingVolume volume;
    FakeTrayIcon tray;
    FakeWindow fakeWindow;
    FakeLauncher launcher;
    // One for each call of services(), from the folders, files and collation it hands out.
    std::deque<ImmediateExpansion> expansions;

    PlayerServices services(const ServiceReplacements& replacements = {});
};
