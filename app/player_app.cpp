#include "app/player_app.h"

#include "app/startup_timeline.h"
#include "ui/main_window.h"
#include "ui/player.h"
#include "ui/window_fonts.h"

PlayerApp::PlayerApp()
    : dispatcher_(errorBox_,
                  [this] {
                      if (window_) {
                          window_->refresh();
                      }
                  }),
      timers_(dispatcher_),
      listTextWidth_(window_fonts::playlist()),
      titleTextWidth_(window_fonts::title()) {
    player_ = std::make_unique<Player>(PlayerServices{
        .timers = timers_,
        .mediaDevice = mediaDevice_,
        .listTextWidth = listTextWidth_,
        .titleTextWidth = titleTextWidth_,
        .collation = collation_,
        .timeFormat = timeFormat_,
        .files = files_,
        .dialogs = dialogs_,
        .dropTarget = dropTarget_,
        .volumeControl = volumeControl_,
        .trayIcon = trayIcon_,
        .window = windowOps_,
        .launcher = launcher_,
    });
    window_ = std::make_unique<MainWindow>(*player_, dispatcher_);
    windowOps_.setWindow(window_.get());
    trayIcon_.setPlayer(player_.get());
    trayIcon_.setWindow(window_.get());
    dialogs_.setParent(window_.get());
    dropTarget_.setView(&window_->playlistView());
    errorBox_.setParent(window_.get());
}

PlayerApp::~PlayerApp() {
    player_->FormDestroy();
}

int PlayerApp::run() {
    dispatcher_.dispatch([this] { player_->FormCreate(); });
    startup_timeline::mark("created");
    window_->move(314, 176);
    window_->show();
    startup_timeline::mark("shown");
    return 0;
}

void PlayerApp::showMainWindow() {
    windowOps_.showAndRaise();
}
