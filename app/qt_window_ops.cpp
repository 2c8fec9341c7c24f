#include "app/qt_window_ops.h"

#include <QAbstractButton>
#include <QCursor>
#include <QMenu>
#include <QWindow>

#include "desktop/about_box.h"
#include "ui/main_window.h"
#include "ui/player_menus.h"

namespace {

// Pops menu up with its top-left corner at place, the main window brought to the front first so
// that the menu closes when the user clicks elsewhere.
void popupAt(MainWindow& window, QMenu& menu, const QPoint& place) {
    if (window.isVisible()) {
        window.raise();
        window.activateWindow();
    }
    menu.popup(place);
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
    popupAt(*window_, window_->menus().mainMenu(), QCursor::pos());
}

void QtWindowOps::popupMainMenuBelowMenuButton() {
    const QWidget& button = window_->menuButton();
    QMenu& menu = window_->menus().mainMenu();
    popupAt(*window_, menu, button.mapToGlobal(QPoint(0, button.height())));
    // Opened from the keyboard, the menu starts on its first item, so a screen reader has an
    // item to read and the arrow keys a place to start from.
    menu.setActiveAction(menu.actions().value(0));
}

void QtWindowOps::popupTrayMenu() {
    popupAt(*window_, window_->menus().trayMenu(), QCursor::pos());
}

void QtWindowOps::showAboutBox() {
    AboutBox box(window_);
    box.exec();
}
