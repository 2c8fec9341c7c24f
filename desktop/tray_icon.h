#pragma once

#include <string>

// The notification-area icon.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    // Whether the desktop has a notification area the icon can stand in.
    virtual bool available() const = 0;
    // Adds or removes the icon; adding a present icon or removing an absent one changes nothing.
    virtual void setIconVisible(bool visible) = 0;
    // Opens or closes the gate for the icon's mouse events.
    virtual void setEnabled(bool enabled) = 0;
    // The tooltip's text; the tooltip shows its first 63 characters.
    virtual void setHint(const std::string& hint) = 0;
    // Hides the main window and its taskbar entry.
    virtual void HideMainForm() = 0;
};
