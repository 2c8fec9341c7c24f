#include "app/qt_window_ops.h"

#include <QCursor>
#include <QMenu>
#include <QWindow>

#include "desktop/about_box.h"
#include "ui/main_window.h"
#include "ui/player_menus.h"

namespace {

// Pops menu up with its top-left corner at the pointer, the main window brought to the front
// first so that the menu closes when the user clicks elsewhere.
void popupAtPointer(MainWindow& window, QMenu& menu) {
    const QPoint pointer = QCursor::pos();
    if (window.isVisible()) {
        window.raise();
        window.activateWindow();
    }
    menu.popup(pointer);
}

}  // namespace

void QtWindowOps::minimize() {
    window_->showMinimized();
}

void QtWindowOps::showAndRaise() {
    // A window that is shown but not mapped (minimised, or unmapped behind Qt's back) is only
    // mapped again by showing it afresh.
    if (window_->isVisible() && window_->windowHandle() != nullptr &&
        !window_->windowHandle()->isExposed()) {
        window_->hide();
    }
    window_->showNormal();
    window_->raise();
    window_->activateWindow();
}

void QtWindowOps::close() {
    window_->close();
}

void QtWindowOps::popupMainMenu() {
    popupAtPointer(*window_, window_->menus().mainMenu());
}

void QtWindowOps::popupTrayMenu() {
    popupAtPointer(*window_, window_->menus().trayMenu());
}

void QtWindowOps::showAboutBox() {
    AboutBox box(window_);
    box.exec();
}
