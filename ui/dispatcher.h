#pragma once

#include <functional>
#include <string>

class ErrorBox;
class Player;

// Every event (click, key, drop, tick, menu item) enters the player here: the handler runs under
// the framework guard, which shows an escaping failure in the error box and goes on, and then the
// view is brought in line with the player's state, under the same guard.
class Dispatcher {
public:
    // A step's handler starts a line (Next, Prev, Play, opening files) and reads nothing that
    // the start's open writes, before or after, so it may replace a start whose open is pending
    // and put off its own; any other event finds the open carried out.
    enum class Kind { Event, Step };
    // Posts a call to run once the event loop has handled the events queued before it.
    using PostLater = std::function<void(std::function<void()>)>;

    Dispatcher(ErrorBox& errorBox, std::function<void()> refreshView);

    // Lets the starts of the player's steps put off opening their files, each pending open
    // carried out by an event of its own that postLater queues, or before any other event that
    // comes first.
    void deferOpensOf(Player& player, PostLater postLater);

    void dispatch(const std::function<void()>& handler, Kind kind = Kind::Event);
    // Carries out a pending open now, for a reader of the player's state outside any event.
    void settle();

    // The text the error box shows for a failure: its message, with a full stop appended when it
    // lacks one.
    static std::string errorText(const std::string& message);

private:
    void guard(const std::function<void()>& work);

    ErrorBox& errorBox_;
    std::function<void()> refreshView_;
    Player* player_ = nullptr;
    PostLater postLater_;
    bool openPosted_ = false;
};
