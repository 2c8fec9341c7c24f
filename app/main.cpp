// Wavelark: a small skinned media player. One player runs per user; a later start hands it the
// files it was given, or brings it to the front.
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/display_failure.h"
#include "app/display_platform.h"
#include "app/font_warm_up.h"
#include "app/player_app.h"
#include "app/session_bus.h"
#include "app/session_end.h"
#include "app/single_instance.h"
#include "app/startup_timeline.h"
#include "playback/audio_stream_identity.h"
#include "ui/dispatcher.h"
#include "ui/main_window.h"
#include "ui/qt_error_box.h"

namespace {

constexpr int kUsageError = 2;
// The running player could not be given the files, or asked to show itself.
constexpr int kHandOverFailed = 1;

// The working folder as the kernel knows it; empty when it cannot be found.
std::string workingFolder() {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace

int main(int argc, char* argv[]) {
    startup_timeline::mark("main");
    const CommandLine command = readCommandLine(
        std::vector<std::string>(argv + std::min(argc, 1), argv + argc), workingFolder());
    for (const std::string& complaint : command.complaints) {
        std::fprintf(stderr, "%s\n", complaint.c_str());
    }
    switch (command.action) {
        case CommandLine::Action::kHelp:
            std::fputs(usageText().c_str(), stdout);
            return 0;
        case CommandLine::Action::kVersion:
            std::fputs(versionText().c_str(), stdout);
            return 0;
        case CommandLine::Action::kRefuse:
            return kUsageError;
        case CommandLine::Action::kRun:
            break;
    }

    SingleInstance instance;
    if (!instance.acquire()) {
        switch (instance.handOver(command.names)) {
            case SingleInstance::HandOver::kTaken:
                return 0;
            case SingleInstance::HandOver::kFailed:
                return kHandOverFailed;
            case SingleInstance::HandOver::kNoPlayer:
                break;
        }
    }
    // This start is the player from here on, and whatever state it is in, the end of the session
    // closes it as its own close does.
    const SessionEnd sessionEnd;
    // The environment is changed before the first thread starts, which may read it meanwhile.
    audio_stream_identity::announce();
    chooseDisplayPlatform();
    useOnlyARunningSessionBus();
    std::optional<FontWarmUp> fontWarmUp(std::in_place);

    // Qt reads options of its own from the arguments (-reverse mirrors the window): it gets the
    // program's name alone.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    std::optional<DisplayFailure> displayFailure(std::in_place);
    QApplication application(qtArgc, qtArgv);
    displayFailure.reset();
    startup_timeline::mark("application");
    QApplication::setApplicationName(QStringLiteral("Wavelark"));
    // The media engine reads numbers in the C locale's form.
    std::setlocale(LC_NUMERIC, "C");
    fontWarmUp.reset();

    try {
        PlayerApp player;
        startup_timeline::mark("window");
        instance.listen({
            .show = [&player] { player.showMainWindow(); },
            .open =
                [&player](const std::vector<std::string>& names) {
                    player.openFiles(names);
                    player.showMainWindow();
                },
            .add = [&player](const std::vector<std::string>& names) { player.addFiles(names); },
        });
        // What the player has answered for, it keeps; a start that comes as it closes is not
        // answered, and becomes the next player.
        QObject::connect(&player.window(), &MainWindow::closing, &player.window(),
                         [&instance] { instance.stopListening(); });
        const auto sessionEndCloses = sessionEnd.closeWith([&player] { player.window().close(); });
        player.run();
        if (!command.names.empty()) {
            player.openFiles(command.names);
        }
        QApplication::exec();
        // The list is saved. The player may still wait for its engine on the way out: a start
        // from now on becomes the next player rather than hand its files to this one.
        instance.release();
    } catch (const std::exception& failure) {
        QtErrorBox().show(Dispatcher::errorText(failure.what()));
    }
    return 0;
}
