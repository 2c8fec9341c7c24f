#include "app/player_app.h"

#include <QDBusConnection>
#include <QTimer>
#include <chrono>

#include "app/after_first_paint.h"
#include "app/startup_timeline.h"
#include "desktop/mpris/media_controls.h"
#include "desktop/mpris/media_key_filter.h"
#include "desktop/mpris/mpris_service.h"
#include "playlist/playlist_view.h"
#include "ui/main_window.h"
#include "ui/player.h"
#include "ui/skin_slider.h"
#include "ui/window_fonts.h"
#include "ui/window_placement.h"

namespace {

// The longest the desktop's services wait for the window's first picture.
constexpr std::chrono::milliseconds kLongestBeforeDesktopServices{500};

}  // namespace

PlayerApp::PlayerApp()
    : dispatcher_(errorBox_,
                  [this] {
                      if (window_) {
                          window_->refresh();
                      }
                      if (mpris_) {
                          mpris_->refresh();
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
        .expansion = expansion_,
        .dialogs = dialogs_,
        .dropTarget = dropTarget_,
        .volumeControl = volumeControl_,
        .trayIcon = trayIcon_,
        .window = windowOps_,
        .launcher = launcher_,
    });
    window_ = std::make_unique<MainWindow>(*player_, dispatcher_);
    dispatcher_.deferOpensOf(*player_, [this](std::function<void()> call) {
        QTimer::singleShot(0, window_.get(), std::move(call));
    });
    windowOps_.setWindow(window_.get());
    trayIcon_.setPlayer(player_.get());
    trayIcon_.setWindow(window_.get());
    dialogs_.setParent(window_.get());
    dropTarget_.setView(&window_->playlistView());
    errorBox_.setParent(window_.get());

    mediaControls_ = std::make_unique<MediaControls>(*player_);
    // The close saves the list with the names taken so far in it.
    QObject::connect(window_.get(), &MainWindow::closing, window_.get(), [this] {
        while (runTakenNames()) {
        }
    });
    QObject::connect(window_.get(), &MainWindow::positionSought, window_.get(), [this] {
        if (mpris_) {
            mpris_->announceSeek();
        }
    });
    mediaKeys_ = std::make_unique<MediaKeyFilter>(
        *mediaControls_, dispatcher_,
        std::initializer_list<QWidget*>{&window_->playlistView(), &window_->positionSlider(),
                                        &window_->volumeSlider()});
}

PlayerApp::~PlayerApp() {
    player_->FormDestroy();
}

int PlayerApp::run() {
    // This player holds the single-instance lock, so whatever temporary files are in the state
    // folder were left by one that was killed during a save.
    files_.removeLeftovers();
    dispatcher_.dispatch([this] { player_->FormCreate(); });
    startup_timeline::mark("created");
    if (window_placement::byThePlayer()) {
        window_->move(314, 176);
    }
    window_->show();
    startup_timeline::mark("shown");
    // Once the event loop runs, so that the error box stands over the window it speaks of.
    dispatchLater([this] { player_->FormShow(); });
    afterFirstPaint_ = std::make_unique<AfterFirstPaint>(
        *window_->windowHandle(), kLongestBeforeDesktopServices, [this] { joinDesktop(); });
    return 0;
}

void PlayerApp::joinDesktop() {
    startup_timeline::mark("desktop");
    // The desktop's media controls find the player once it has its playlist.
    mpris_ =
        std::make_unique<MprisService>(QDBusConnection::sessionBus(), *mediaControls_, dispatcher_);
    mpris_->publish();
    startup_timeline::mark("mpris");
}

void PlayerApp::showMainWindow() {
    windowOps_.showAndRaise();
}

void PlayerApp::openFiles(std::vector<std::string> names) {
    takeNames([this, names = std::move(names)] { player_->OpenFiles(names); },
              Dispatcher::Kind::Step);
}

void PlayerApp::addFiles(std::vector<std::string> names) {
    takeNames([this, names = std::move(names)] { player_->DropFileTarget1Drop(names); },
              Dispatcher::Kind::Event);
}

void PlayerApp::takeNames(std::function<void()> handler, Dispatcher::Kind kind) {
    takenNames_.emplace_back(std::move(handler), kind);
    QTimer::singleShot(0, window_.get(), [this] { runTakenNames(); });
}

bool PlayerApp::runTakenNames() {
    if (takenNames_.empty()) {
        return false;
    }
    auto [handler, kind] = std::move(takenNames_.front());
    takenNames_.pop_front();
    dispatcher_.dispatch(handler, kind);
    return true;
}

void PlayerApp::dispatchLater(std::function<void()> handler, Dispatcher::Kind kind) {
    QTimer::singleShot(0, window_.get(), [this, handler = std::move(handler), kind] {
        dispatcher_.dispatch(handler, kind);
    });
}
