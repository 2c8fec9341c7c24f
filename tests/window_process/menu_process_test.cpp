// The Menu button of the real window, with real pointer and key events: the main menu opens at
// the pointer and its mnemonics choose items; Exit closes the player, saving its playlist. Escape
// closes the menu alone, also while a slider has the focus. The keyboard's context-menu key opens
// the menu below the Menu button.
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

TEST(MenuButton, EscapeClosesTheMenuWhileASliderHasTheFocusAndThePlayerGoesOn) {
    const std::string playlist = "a.wav\r\n";
    XSession session(playlist);
    ASSERT_FALSE(session.window().empty());
    const XSession::Point origin = session.windowPosition();
    const auto at = [&origin](int x, int y) {
        return std::to_string(origin.x + x) + " " + std::to_string(origin.y + y);
    };
    // The volume slider takes the focus when clicked, beside its thumb.
    session.xdotool("mousemove " + at(405, 330) + " sleep 0.2 click 1 sleep 0.2 mousemove " +
                    at(370, 180) + " sleep 0.2 click 1");
    ASSERT_TRUE(session.popupPosition().has_value()) << "no menu appeared";
    session.xdotool("key Escape");
    ASSERT_FALSE(session.playerEnded(1)) << "Escape that closed the menu closed the player";
    // The slider has the focus again: Escape there closes the player, saving its playlist.
    session.xdotool("key Escape");
    EXPECT_TRUE(session.playerEnded(20));
    EXPECT_EQ(session.stateFile("List.wl"), playlist);
}

TEST(ContextMenuKey, OpensTheMainMenuBelowTheMenuButtonAndEscapeClosesItAlone) {
    XSession session("a.wav\r\n");
    ASSERT_FALSE(session.window().empty());
    const XSession::Point origin = session.windowPosition();
    // The Menu button stands at (350, 168) and is 25 pixels high.
    const XSession::Point belowTheButton{origin.x + 350, origin.y + 193};
    for (const char* key : {"Menu", "shift+F10"}) {
        SCOPED_TRACE(key);
        session.xdotool("windowfocus --sync " + session.window() + " key " + key);
        const std::optional<XSession::Point> menu = session.popupPosition();
        ASSERT_TRUE(menu.has_value()) << "no menu appeared";
        EXPECT_EQ(*menu, belowTheButton);
        session.xdotool("key Escape");
        ASSERT_FALSE(session.playerEnded(1)) << "Escape that closed the menu closed the player";
    }
}

}  // namespace
