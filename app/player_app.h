#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/engine_warm_up.h"
#include "app/qt_window_ops.h"
#include "desktop/engine_volume_control.h"
#include "desktop/qt_program_launcher.h"
#include "desktop/qt_tray_icon.h"
#include "platform/disk_files.h"
#include "platform/disk_folders.h"
#include "platform/qt_collation.h"
#include "platform/qt_text_measure.h"
#include "platform/qt_timer_host.h"
#include "playback/engine_library.h"
#include "playback/lazy_media_device.h"
#include "playback/qt_time_format.h"
#include "playlist/background_name_expansion.h"
#include "playlist/qt_drop_target.h"
#include "playlist/qt_file_dialogs.h"
#include "ui/dispatcher.h"
#include "ui/qt_error_box.h"

class AfterFirstPaint;
class MainWindow;
class MediaControls;
class MediaKeyFilter;
class MprisService;
class Player;

// The running player: the real platform services, the player and its main window.
class PlayerApp {
public:
    PlayerApp();
    ~PlayerApp();

    // Creates the player's state, shows the main window and returns when it has closed.
    int run();
    // Shows the main window and brings it to the front: a later start asked for it.
    void showMainWindow();
    // Appends the names and plays the first line appended (Player::OpenFiles), as an event of
    // its own once the event loop is free, so that a dialog it shows never runs inside the
    // caller; or, when the window closes first, before the list is saved.
    void openFiles(std::vector<std::string> names);
    // Appends the names as a drop of them does, in the same way.
    void addFiles(std::vector<std::string> names);

    Player& player() { return *player_; }
    MainWindow& window() { return *window_; }
    MediaDevice& mediaDevice() { return mediaDevice_; }
    QtTrayIcon& trayIcon() { return trayIcon_; }

private:
    void dispatchLater(std::function<void()> handler,
                       Dispatcher::Kind kind = Dispatcher::Kind::Event);
    // Names taken for the player are never dropped: their handler runs once the event loop is
    // free, or at the close, whichever comes first.
    void takeNames(std::function<void()> handler, Dispatcher::Kind kind);
    // Dispatches the oldest handler of taken names not yet run; false when there is none.
    bool runTakenNames();
    // Puts the player on the session bus once the window has painted, which it never delays. The
    // tray icon is built only when first shown: until then it would keep its pictures and the
    // PNG decoder in memory for nothing.
    void joinDesktop();

    QtErrorBox errorBox_;
    Dispatcher dispatcher_;
    QtTimerHost timers_;
    QtTextMeasure listTextWidth_;
    QtTextMeasure titleTextWidth_;
    QtCollation collation_;
    EngineLibrary engineLibrary_;
    LazyMediaDevice mediaDevice_{[this] { return engineLibrary_.createDevice(); }};
    EngineWarmUp engineWarmUp_{[this] { mediaDevice_.prepare(); }};
    QtTimeFormat timeFormat_;
    DiskFiles files_{StateDirectory()};
    DiskFolders folders_;
    QtFileDialogs dialogs_;
    QtDropTarget dropTarget_;
    EngineVolumeControl volumeControl_{mediaDevice_};
    QtTrayIcon trayIcon_{dispatcher_};
    QtWindowOps windowOps_;
    QtProgramLauncher launcher_;
    std::unique_ptr<Player> player_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<MediaControls> mediaControls_;
    std::unique_ptr<MprisService> mpris_;
    std::unique_ptr<MediaKeyFilter> mediaKeys_;
    std::unique_ptr<AfterFirstPaint> afterFirstPaint_;
    // The handlers of names taken that have not run yet, oldest first.
    std::deque<std::pair<std::function<void()>, Dispatcher::Kind>> takenNames_;
    // Last, so that it ends first: no result arrives for a player being taken apart.
    BackgroundNameExpansion expansion_{
        {.folders = folders_, .files = files_, .collation = collation_}, dispatcher_};
};
