#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/qt_window_ops.h"
#include "tests/support/fake_services.h"
#include "ui/dispatcher.h"
#include "ui/error_box.h"
#include "ui/main_window.h"
#include "ui/player.h"

class QAbstractItemView;
class QWidget;

// The real main window, offscreen, over a player on fakes; window operations are the real ones.
struct WindowFixture : FakeServices {
    QtWindowOps windowOps;
    Player player{services({.window = &windowOps})};
    RecordingErrorBox errors;
    std::unique_ptr<MainWindow> window;
    Dispatcher dispatcher{errors, [this] {
                              if (window) {
                                  window->refresh();
                              }
                          }};

    WindowFixture();
    ~WindowFixture();

    // Shows the window at its place at start and lets activation run.
    void show();
    // Three lines, the second one playing, as PlayingFixture has them.
    void startPlaying();
    template <class T = QWidget>
    T& control(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) {
            throw std::runtime_error(std::string("no control ") + name);
        }
        return *found;
    }

    std::vector<std::string> paths() const;
    auto snapshot() {
        const CommandFlags& f = player.Flags;
        return std::make_tuple(
            paths(), player.ViewList.selection(), device.opened, device.Mode(),
            dialogs.shown.size(), tray.hideMainFormCalls, window->isVisible(),
            std::vector<bool>{f.Play, f.Pause, f.Stop, f.Del, f.Clear, f.Next, f.Prev});
    }
};

// The shown window playing the second of its three lines, with the focus in the playlist view.
struct PlayingListTest : testing::Test {
    WindowFixture f;

    void SetUp() override;
    QAbstractItemView& view();
};
