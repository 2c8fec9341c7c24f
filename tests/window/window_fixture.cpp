#include "tests/window/window_fixture.h"

#include <QAbstractItemView>
#include <QApplication>

WindowFixture::WindowFixture() {
    window = std::make_unique<MainWindow>(player, dispatcher);
    windowOps.setWindow(window.get());
}

WindowFixture::~WindowFixture() {
    window.reset();
    QApplication::processEvents();
}

void WindowFixture::show() {
    window->move(314, 176);
    window->show();
    window->activateWindow();
    QApplication::processEvents();
}

void WindowFixture::startPlaying() {
    for (const char* name : {"c.wav", "a.wav", "b.wav"}) {
        player.PathList.append(name);
        device.lengths[name] = 60000;
    }
    player.RebuildViewList();
    player.ViewList.select(1);
    player.ListBox1Click();
    player.Label2Click();
    window->refresh();
}

std::vector<std::string> WindowFixture::paths() const {
    std::vector<std::string> texts;
    for (int i = 0; i < player.PathList.count(); ++i) {
        texts.push_back(player.PathList.text(i));
    }
    return texts;
}

void PlayingListTest::SetUp() {
    f.show();
    f.startPlaying();
    view().setFocus();
}

QAbstractItemView& PlayingListTest::view() {
    return f.control<QAbstractItemView>("ListBox1");
}
