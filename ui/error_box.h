#pragma once

#include <string>

// The application's standard error box: caption "Wavelark", an error icon and one OK button.
class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    virtual void show(const std::string& message) = 0;
};
