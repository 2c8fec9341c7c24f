#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <string>

#include "app/player_app.h"
#include "desktop/about_box.h"
#include "tests/engine/media_files.h"
#include "ui/player.h"

namespace {

// The box is modal, but the main window's timers run on inside it: playback goes on.
TEST(AboutBoxWhilePlaying, ATrackThatEndsIsFollowedByTheNext) {
    const QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    const MediaFiles media;
    PlayerApp app;
    app.run();
    Player& player = app.player();
    player.PathList.append(media.make("first.wav", 1.0));
    player.PathList.append(media.make("second.wav", 5.0));
    player.RebuildViewList();
    player.ViewList.select(0);
    player.ListBox1Click();
    player.Label2Click();
    ASSERT_EQ(player.CurrentNumber, "1");

    bool boxWasOpen = false;
    std::string numberWhileOpen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = dynamic_cast<AboutBox*>(QApplication::activeModalWidget())) {
            boxWasOpen = true;
            numberWhileOpen = player.CurrentNumber;
            if (numberWhileOpen == "2") {
                box->close();
            }
        }
    });
    watch.start(50);
    QTimer::singleShot(10000, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
    player.Abuot1Click();

    EXPECT_TRUE(boxWasOpen);
    EXPECT_EQ(numberWhileOpen, "2");
}

}  // namespace
