#pragma once

// Keeps the player to a session bus that is already running. With no bus address in the
// environment and no per-user bus socket, the D-Bus library under Qt would start dbus-launch,
// whose bus outlives the player; the address is then set to one that connects nowhere. A bus
// named by DBUS_SESSION_BUS_ADDRESS, or the socket $XDG_RUNTIME_DIR/bus, is used as always.
// Call before the QApplication is built.
void useOnlyARunningSessionBus();
