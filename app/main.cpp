// Wavelark: a small skinned media player. One player runs per user; a second start brings the
// running one to the front.
#include <QApplication>
#include <clocale>
#include <exception>
#include <optional>

#include "app/display_failure.h"
#include "app/font_warm_up.h"
#include "app/player_app.h"
#include "app/session_bus.h"
#include "app/session_end.h"
#include "app/single_instance.h"
#include "app/startup_timeline.h"
#include "ui/dispatcher.h"
#include "ui/main_window.h"
#include "ui/qt_error_box.h"

int main(int argc, char* argv[]) {
    startup_timeline::mark("main");
    SingleInstance instance(SingleInstance::runtimeDirectory());
    if (!instance.acquire()) {
        instance.askRunningPlayerToShow();
        return 0;
    }
    std::optional<FontWarmUp> fontWarmUp(std::in_place);

    // The skinned window places itself and is dragged by its own outline, which a native Wayland
    // window may not do; on a Wayland session the player runs through XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    useOnlyARunningSessionBus();
    std::optional<DisplayFailure> displayFailure(std::in_place);
    QApplication application(argc, argv);
    displayFailure.reset();
    startup_timeline::mark("application");
    QApplication::setApplicationName(QStringLiteral("Wavelark"));
    // The media engine reads numbers in the C locale's form.
    std::setlocale(LC_NUMERIC, "C");
    fontWarmUp.reset();

    try {
        PlayerApp player;
        startup_timeline::mark("window");
        instance.listen([&player] { player.showMainWindow(); });
        const SessionEnd sessionEnd([&player] { player.window().close(); });
        player.run();
        QApplication::exec();
    } catch (const std::exception& failure) {
        QtErrorBox().show(Dispatcher::errorText(failure.what()));
    }
    return 0;
}
