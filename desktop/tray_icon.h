#pragma once

#include <string>

// The notification-area icon.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    virtual void setIconVisible(bool visible) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void setHint(const std::string& hint) = 0;
    // Hides the main window and its taskbar entry.
    virtual void HideMainForm() = 0;
};
