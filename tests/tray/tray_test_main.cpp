// The tray tests run on an X server of their own, with the tray host `trayer` on it when
// WAVELARK_TEST_TRAY_HOST is set, so that no other test sees that tray.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <cstdlib>
#include <memory>

#include "app/session_bus.h"
#include "tests/support/child_process.h"
#include "tests/support/own_display.h"

int main(int argc, char** argv) {
    return runTestsOnOwnDisplay(argc, argv, [&] {
        const QTemporaryDir runtime;
        const QTemporaryDir state;
        chmod(runtime.path().toLocal8Bit().constData(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
        setenv("XDG_STATE_HOME", state.path().toLocal8Bit().constData(), 1);

        std::unique_ptr<ChildProcess> trayHost;
        if (std::getenv("WAVELARK_TEST_TRAY_HOST") != nullptr) {
            trayHost = std::make_unique<ChildProcess>(
                "/usr/bin/trayer", std::vector<std::string>{"--edge", "bottom", "--heighttype",
                                                            "pixel", "--height", "32"});
        }
        // As the player does: no session bus is started for the test when none runs.
        useOnlyARunningSessionBus();
        QApplication application(argc, argv);
        // The media engine reads numbers in the C locale's form.
        std::setlocale(LC_NUMERIC, "C");
        if (trayHost && !QTest::qWaitFor(QSystemTrayIcon::isSystemTrayAvailable, 10000)) {
            return 1;
        }
        return RUN_ALL_TESTS();
    });
}
