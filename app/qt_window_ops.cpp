#include "app/qt_window_ops.h"

#include "ui/main_window.h"

void QtWindowOps::minimize() {
    window_->showMinimized();
}

void QtWindowOps::showAndRaise() {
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
