#pragma once

#include <string>
#include <vector>

#include "desktop/program_launcher.h"
#include "desktop/tray_icon.h"
#include "desktop/volume_control.h"
#include "platform/state_files.h"
#include "playback/media_device.h"
#include "playback/time_format.h"
#include "playlist/drop_target.h"
#include "playlist/file_dialogs.h"

// Services whose platform side is still being built: each does nothing, or fails as an absent
// device would.
class PendingMediaDevice : public MediaDevice {
public:
    void SelectDeviceAutomatically() override {}
    void SetFileName(const std::string&) override {}
    void SetSearchFolder(const std::string&) override {}
    void Open() override { throw MediaDeviceError("No media engine"); }
    void Play() override { fail(); }
    void Pause() override { fail(); }
    void Stop() override { fail(); }
    void SetPosition(int) override { fail(); }
    void Close() override {}
    int Length() override { fail(); }
    int Position() override { return 0; }
    int Mode() override { return kNotReady; }

private:
    [[noreturn]] static void fail() { throw MediaDeviceError("No MCI device open"); }
};

class PendingTimeFormat : public TimeFormat {
public:
    std::optional<std::string> longTime(const std::string& hms) const override { return hms; }
};

class PendingStateFiles : public StateFiles {
public:
    bool exists(const std::string&) const override { return false; }
    std::string read(const std::string& name) const override { throw Failure("No " + name); }
    void write(const std::string&, const Content&) override {}
    std::string readUserFile(const std::string& path) const override {
        throw Failure("Cannot open file " + path);
    }
    void writeUserFile(const std::string& path, const Content&) override {
        throw Failure("Cannot create file " + path);
    }
};

class PendingFileDialogs : public FileDialogs {
public:
    std::vector<std::string> run(FileDialog&) override { return {}; }
};

class PendingDropTarget : public DropTarget {
public:
    void registerTarget() override {}
    void unregisterTarget() override {}
};

class PendingVolumeControl : public VolumeControl {
public:
    void SetVolume(int, std::uint8_t) override {}
};

class PendingTrayIcon : public TrayIcon {
public:
    void setIconVisible(bool) override {}
    void setEnabled(bool) override {}
    void setHint(const std::string&) override {}
    void HideMainForm() override {}
};

class PendingLauncher : public ProgramLauncher {
public:
    bool exists(const std::string&) const override { return false; }
    void start(const std::string&) override {}
};
