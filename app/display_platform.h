#pragma once

// Picks Qt's window system for the player when the user has not named one (QT_QPA_PLATFORM):
// X11 wherever there is an X display, through XWayland on a Wayland session too, since the
// skinned window behaves there as on any X desktop; Wayland natively when there is only a
// Wayland display. Without either, X11, whose failure says that DISPLAY is not set. Called
// before the application object exists.
void chooseDisplayPlatform();
