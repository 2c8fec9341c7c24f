#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/player_fixture.h"

namespace {

struct AboutCommand : PlayerFixture, testing::Test {};

TEST_F(AboutCommand, OpensAFreshBoxEachTime) {
    player.Abuot1Click();
    player.Abuot1Click();
    EXPECT_EQ(fakeWindow.calls, (std::vector<std::string>{"showAboutBox", "showAboutBox"}));
}

TEST_F(AboutCommand, ABoxThatCannotBeCreatedIsSwallowed) {
    fakeWindow.aboutBoxFails = true;
    player.ListBox1Hint = "hint";
    EXPECT_NO_THROW(player.Abuot1Click());
    EXPECT_EQ(player.ListBox1Hint, "");
}

}  // namespace
