#pragma once

#include <QRect>
#include <memory>

class QWidget;

// How a drag of the bare skin moves the window, in the form the window system allows: the
// player's own outline and move where it places its windows itself (X11), the compositor's move
// where a client may not place its window (a Wayland session, natively or through XWayland).
// One variant is chosen for the window system the player runs on.
class WindowDrag {
public:
    virtual ~WindowDrag() = default;

    // The variant for the window system this process is on; parent owns any window it shows.
    static std::unique_ptr<WindowDrag> forThisDisplay(QWidget* parent);

    // The pointer, pressed on the skin, has left the drag tolerance or moved on; outline is the
    // window's rectangle on the screen with the press point under the pointer. Returns false
    // when the window system has taken the rest of the drag over.
    virtual bool follow(QWidget& window, const QRect& outline) = 0;
    // The button was released with the pointer where outline was last given.
    virtual void finish(QWidget& window, const QRect& outline) = 0;
};
