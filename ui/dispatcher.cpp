#include "ui/dispatcher.h"

#include <exception>
#include <utility>

#include "ui/error_box.h"

Dispatcher::Dispatcher(ErrorBox& errorBox, std::function<void()> refreshView)
    : errorBox_(errorBox), refreshView_(std::move(refreshView)) {}

void Dispatcher::dispatch(const std::function<void()>& handler) {
    underGuard(handler);
    // A failure of the view's refresh (memory running out for a huge line) is no less the
    // event's: it must not escape into the event loop, which would end the program.
    if (refreshView_) {
        underGuard(refreshView_);
    }
}

void Dispatcher::underGuard(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& failure) {
        errorBox_.show(errorText(failure.what()));
    }
}

std::string Dispatcher::errorText(const std::string& message) {
    return message.ends_with('.') ? message : message + ".";
}
