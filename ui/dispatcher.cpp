#include "ui/dispatcher.h"

#include <exception>
#include <utility>

#include "ui/error_box.h"

Dispatcher::Dispatcher(ErrorBox& errorBox, std::function<void()> refreshView)
    : errorBox_(errorBox), refreshView_(std::move(refreshView)) {}

void Dispatcher::dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        errorBox_.show(errorText(failure.what()));
    }
    if (refreshView_) {
        refreshView_();
    }
}

std::string Dispatcher::errorText(const std::string& message) {
    return message.ends_with('.') ? message : message + ".";
}
