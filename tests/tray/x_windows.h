#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <vector>

// What the X server says about this process's windows.
namespace x_windows {

// This process's mapped windows that another client (the tray host) has taken in as its own.
std::vector<QRect> embeddedWindows();

// Whether the window is mapped on the server.
bool isMapped(const QWidget& window);

}  // namespace x_windows
