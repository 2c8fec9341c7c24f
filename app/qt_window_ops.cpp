#include "app/qt_window_ops.h"

#include <QWindow>

#include "ui/main_window.h"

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

void QtWindowOps::popupMainMenu() {}

void QtWindowOps::popupTrayMenu() {}

void QtWindowOps::showAboutBox() {}
