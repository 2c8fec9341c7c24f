#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/timer.h"
#include "platform/virtual_clock.h"

TEST(Timer, SwitchingOnARunningTimerKeepsItsPeriod) {
    VirtualClock clock;
    int ticks = 0;
    Timer timer(clock, [&] { ++ticks; });
    timer.setEnabled(true);
    clock.advance(600);
    timer.setEnabled(true);  // as the status refresher does every second
    clock.advance(400);
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, SwitchingOnAStoppedTimerStartsAFreshPeriod) {
    VirtualClock clock;
    int ticks = 0;
    Timer timer(clock, [&] { ++ticks; });
    timer.setEnabled(true);
    clock.advance(600);
    timer.setEnabled(false);
    timer.setEnabled(true);
    clock.advance(999);
    EXPECT_EQ(ticks, 0);
    clock.advance(1);
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, AStoppedTimerDoesNotTick) {
    VirtualClock clock;
    int ticks = 0;
    Timer timer(clock, [&] { ++ticks; });
    timer.setEnabled(true);
    timer.setEnabled(false);
    clock.advance(5000);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(timer.enabled());
}

TEST(VirtualClock, FiresDueTimersInTimeOrder) {
    VirtualClock clock;
    std::vector<std::string> fired;
    Timer first(clock, [&] { fired.push_back("first"); });
    Timer second(clock, [&] { fired.push_back("second"); });
    first.setEnabled(true);
    clock.advance(500);
    second.setEnabled(true);
    clock.advance(2000);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second", "first", "second"}));
    EXPECT_EQ(clock.now(), 2500);
}

TEST(VirtualClock, ATickMaySwitchOtherTimersOnAndOff) {
    VirtualClock clock;
    int laterTicks = 0;
    Timer later(clock, [&] { ++laterTicks; });
    Timer starter(clock, [&] { later.setEnabled(!later.enabled()); });
    starter.setEnabled(true);
    clock.advance(1000);  // starter switches later on at 1000
    clock.advance(1000);  // at 2000 both are due; starter was scheduled first and switches it off
    EXPECT_EQ(laterTicks, 0);
    EXPECT_FALSE(later.enabled());
}
