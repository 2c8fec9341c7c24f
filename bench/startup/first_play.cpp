#include "bench/startup/first_play.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <thread>

#include "app/player_app.h"
#include "playback/media_device.h"
#include "playlist/playlist_view.h"
#include "ui/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPlayTimeout = std::chrono::seconds(5);
// The player settles after its window shows before the user reaches for a key.
constexpr int kSettleMs = 1000;
constexpr int kBetweenPlaysMs = 300;
// A hand's move from the mouse to the keyboard: the Keystroke-Level Model's homing time.
constexpr int kHomingMs = 400;

// Milliseconds from Return on the selected line to the engine reporting playback, or -1.
double timeOnePlay(PlayerApp& player) {
    PlaylistView& view = player.window().playlistView();
    MediaDevice& device = player.mediaDevice();
    const Clock::time_point pressed = Clock::now();
    QTest::keyClick(&view, Qt::Key_Return);
    while (device.Mode() != MediaDevice::kPlaying || device.Position() <= 0) {
        if (Clock::now() - pressed > kPlayTimeout) {
            return -1;
        }
        // The player opens the line as an event of its own, once the key's event is done.
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
}

}  // namespace

int measurePlaysInThisProcess(int argc, char* argv[], int plays, bool pointer,
                              int pauseBeforeFirstMs) {
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QCursor::setPos(0, 0);
    PlayerApp player;
    player.run();
    if (!QTest::qWaitForWindowExposed(&player.window())) {
        std::fprintf(stderr, "the window did not show\n");
        return 1;
    }
    QTest::qWait(kSettleMs);
    if (pointer) {
        QCursor::setPos(player.window().geometry().center());
        QTest::qWait(kHomingMs);
    }
    QTest::keyClick(&player.window().playlistView(), Qt::Key_Home);
    QTest::qWait(pauseBeforeFirstMs);
    for (int play = 0; play < plays; ++play) {
        const double ms = timeOnePlay(player);
        if (ms < 0) {
            std::fprintf(stderr, "the engine did not report playback\n");
            return 1;
        }
        std::printf("play %.2f\n", ms);
        std::fflush(stdout);
        QTest::qWait(kBetweenPlaysMs);
    }
    player.window().close();
    return 0;
}
