#pragma once

#include "ui/window_ops.h"

class MainWindow;

// The window operations over the real main window.
class QtWindowOps : public WindowOps {
public:
    void setWindow(MainWindow* window) { window_ = window; }

    void minimize() override;
    void showAndRaise() override;
    void close() override;
    void popupMainMenu() override;
    void popupMainMenuBelowMenuButton() override;
    void popupTrayMenu() override;
    void showAboutBox() override;

private:
    MainWindow* window_ = nullptr;
};
