#pragma once

// What the player asks of its main window and the windows around it.
class WindowOps {
public:
    virtual ~WindowOps() = default;
    virtual void minimize() = 0;
    // Shows the main window (also from the tray or when minimised) and brings it to the front.
    virtual void showAndRaise() = 0;
    virtual void close() = 0;
    // Pops the main menu up at the pointer; does nothing when the pointer cannot be read.
    virtual void popupMainMenu() = 0;
    // Pops the main menu up with its top-left corner at the Menu button's bottom-left, for the
    // keyboard, which has no pointer position to go by.
    virtual void popupMainMenuBelowMenuButton() = 0;
    virtual void popupTrayMenu() = 0;
    // Shows a fresh about box modally.
    virtual void showAboutBox() = 0;
};
