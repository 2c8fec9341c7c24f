#include "ui/dispatcher.h"

#include <exception>
#include <utility>

#include "ui/error_box.h"
#include "ui/player.h"

Dispatcher::Dispatcher(ErrorBox& errorBox, std::function<void()> refreshView)
    : errorBox_(errorBox), refreshView_(std::move(refreshView)) {}

void Dispatcher::deferOpensOf(Player& player, PostLater postLater) {
    player_ = &player;
    postLater_ = std::move(postLater);
}

void Dispatcher::dispatch(const std::function<void()>& handler, Kind kind) {
    if (player_ && kind == Kind::Event) {
        guard([this] { player_->finishPendingOpen(); });
    }
    if (player_ && kind == Kind::Step) {
        player_->deferOpens(true);
        guard(handler);
        player_->deferOpens(false);
    } else {
        guard(handler);
    }
    // One queued event carries out whichever open is pending when it runs, however many starts
    // replaced one another before it, and brings the view in line then: a line a burst passes
    // over is neither opened nor shown, nor announced on the bus.
    if (player_ && player_->openPending()) {
        if (!openPosted_) {
            openPosted_ = true;
            postLater_([this] {
                openPosted_ = false;
                dispatch([] {});
            });
        }
        return;
    }
    // A failure of the view's refresh (memory running out for a huge line) is no less the
    // event's: it must not escape into the event loop, which would end the program.
    if (refreshView_) {
        guard(refreshView_);
    }
}

void Dispatcher::settle() {
    if (player_ && player_->openPending()) {
        dispatch([] {});
    }
}

void Dispatcher::guard(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& failure) {
        errorBox_.show(errorText(failure.what()));
    }
}

std::string Dispatcher::errorText(const std::string& message) {
    return message.ends_with('.') ? message : message + ".";
}
