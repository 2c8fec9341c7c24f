#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // The tests build the real window offscreen; listing them at build time needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
