// The entry point of test executables that need a QApplication. Listing the tests, as the build
// does to discover them, needs none, so it works without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <memory>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> application;
    if (!GTEST_FLAG_GET(list_tests)) {
        application = std::make_unique<QApplication>(argc, argv);
        // The media engine reads numbers in the C locale's form.
        std::setlocale(LC_NUMERIC, "C");
    }
    return RUN_ALL_TESTS();
}
