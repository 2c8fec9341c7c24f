// The Menu button of the real window, with real pointer and key events: the main menu opens at
// the pointer and its mnemonics choose items; Exit closes the player, saving its playlist.
#include <gtest/gtest.h>

#include "tests/window_process/x_session.h"

namespace {

TEST(MenuButton, OpensTheMainMenuAtThePointerAndExitClosesAndSaves) {
    const std::string playlist = "a.wav\r\nb.wav\r\n";
    XSession session(playlist);
    ASSERT_FALSE(session.window().empty());
    const XSession::Point origin = session.windowPosition();
    const XSession::Point pointer{origin.x + 370, origin.y + 180};
    session.xdotool("mousemove " + std::to_string(pointer.x) + " " + std::to_string(pointer.y) +
                    " sleep 0.2 click 1");
    const std::optional<XSession::Point> menu = session.popupPosition();
    ASSERT_TRUE(menu.has_value()) << "no menu appeared";
    EXPECT_EQ(*menu, pointer);
    session.xdotool("key e");
    EXPECT_TRUE(session.playerEnded(20));
    EXPECT_EQ(session.stateFile("List.wl"), playlist);
}

}  // namespace
