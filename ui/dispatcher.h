#pragma once

#include <functional>
#include <string>

class ErrorBox;

// Every event (click, key, drop, tick, menu item) enters the player here: the handler runs under
// the framework guard, which shows an escaping failure in the error box and goes on, and then the
// view is brought in line with the player's state, under the same guard.
class Dispatcher {
public:
    Dispatcher(ErrorBox& errorBox, std::function<void()> refreshView);

    void dispatch(const std::function<void()>& handler);

    // The text the error box shows for a failure: its message, with a full stop appended when it
    // lacks one.
    static std::string errorText(const std::string& message);

private:
    void underGuard(const std::function<void()>& step);

    ErrorBox& errorBox_;
    std::function<void()> refreshView_;
};
