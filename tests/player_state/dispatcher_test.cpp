#include "ui/dispatcher.h"

#include <gtest/gtest.h>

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
