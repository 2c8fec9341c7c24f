#include "app/player_app.h"

#include <QTimer>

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
        .folders = folders_,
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
    // This player holds the single-instance lock, so whatever temporary files are in the state
    // folder were left by one that was killed during a save.
    files_.removeLeftovers();
    dispatcher_.dispatch([this] { player_->FormCreate(); });
    window_->move(314, 176);
    window_->show();
    return 0;
}

void PlayerApp::showMainWindow() {
    windowOps_.showAndRaise();
}

void PlayerApp::openFiles(std::vector<std::string> names) {
    dispatchLater([this, names = std::move(names)] { player_->OpenFiles(names); });
}

void PlayerApp::addFiles(std::vector<std::string> names) {
    dispatchLater([this, names = std::move(names)] { player_->DropFileTarget1Drop(names); });
}

void PlayerApp::dispatchLater(std::function<void()> handler) {
    QTimer::singleShot(0, window_.get(),
                       [this, handler = std::move(handler)] { dispatcher_.dispatch(handler); });
}
