#pragma once

// Whether the player places its own windows on the screen (the main window's first place, the
// about box in the middle): it does on X11, through XWayland too, where the window manager may
// still decide. A native Wayland client has no say in where its toplevels go, so there the
// compositor places them and the player does not try.
namespace window_placement {

bool byThePlayer();

}  // namespace window_placement
