// Dragging the real window by its skin with real pointer events, on a private X server.
#include <gtest/gtest.h>

#include <memory>

#include "tests/window_process/x_session.h"

namespace {

class WindowDrag : public testing::Test {
protected:
    static void SetUpTestSuite() { session_ = std::make_unique<XSession>(); }
    static void TearDownTestSuite() { session_.reset(); }

    void SetUp() override {
        ASSERT_FALSE(session_->window().empty()) << "the player's window did not appear";
    }
    // A point of the window, in screen coordinates where the window stands now.
    static XSession::Point at(int x, int y) {
        const XSession::Point origin = session_->windowPosition();
        return {origin.x + x, origin.y + y};
    }

    static std::unique_ptr<XSession> session_;
};

std::unique_ptr<XSession> WindowDrag::session_;

// A point of the bare skin picture: the engraved name below the position slider.
constexpr int kSkinX = 240;
constexpr int kSkinY = 330;

TEST_F(WindowDrag, TheWindowStartsAtItsDesignedPlace) {
    EXPECT_EQ(session_->windowPosition(), (XSession::Point{314, 176}));
}

TEST_F(WindowDrag, FivePixelsInBothDirectionsDoNotMoveIt) {
    const XSession::Point before = session_->windowPosition();
    session_->drag(at(kSkinX, kSkinY), 5, 5);
    EXPECT_EQ(session_->windowPosition(), before);
    session_->drag(at(kSkinX, kSkinY), -5, -5);
    EXPECT_EQ(session_->windowPosition(), before);
}

TEST_F(WindowDrag, SixPixelsMoveItWithThePressPointUnderThePointer) {
    for (const auto& [dx, dy] : {std::pair{6, 0}, std::pair{0, 6}, std::pair{-60, 40}}) {
        const XSession::Point before = session_->windowPosition();
        session_->drag(at(kSkinX, kSkinY), dx, dy);
        EXPECT_EQ(session_->windowPosition(), (XSession::Point{before.x + dx, before.y + dy}))
            << dx << "," << dy;
    }
}

TEST_F(WindowDrag, APressOnTheTitleStripDoesNotDrag) {
    const XSession::Point before = session_->windowPosition();
    session_->drag(at(60, 23), 40, 30);
    EXPECT_EQ(session_->windowPosition(), before);
}

}  // namespace
