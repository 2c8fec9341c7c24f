#include "ui/dispatcher.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/fakes.h"

TEST(Dispatcher, ShowsAnEscapingFailureWithAFullStopAndGoesOn) {
    RecordingErrorBox box;
    int refreshes = 0;
    Dispatcher dispatcher(box, [&] { ++refreshes; });
    dispatcher.dispatch([] { throw std::runtime_error("No MCI device open"); });
    dispatcher.dispatch([] { throw std::runtime_error("Cannot open file /a.m3u."); });
    dispatcher.dispatch([] {});
    EXPECT_EQ(box.shown,
              (std::vector<std::string>{"No MCI device open.", "Cannot open file /a.m3u."}));
    EXPECT_EQ(refreshes, 3);
}

// Memory running out while the view is refreshed is shown as a handler's failure is, and the
// next event runs and refreshes again.
TEST(Dispatcher, ShowsAFailingRefreshAndGoesOn) {
    RecordingErrorBox box;
    int refreshes = 0;
    Dispatcher dispatcher(box, [&] {
        if (++refreshes == 1) {
            throw std::bad_alloc();
        }
    });
    dispatcher.dispatch([] { throw std::runtime_error("No MCI device open"); });
    bool ran = false;
    dispatcher.dispatch([&] { ran = true; });
    EXPECT_EQ(box.shown, (std::vector<std::string>{"No MCI device open.", "std::bad_alloc."}));
    EXPECT_TRUE(ran);
    EXPECT_EQ(refreshes, 2);
}
