// The skinned sliders: their own keys, the mouse, the vertical slider's maximum at the top, and
// what they report to the player.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "tests/window/window_fixture.h"
#include "ui/skin_slider.h"

namespace {

TEST(SkinSlider, OwnKeysMoveTheValueOnKeyDown) {
    const struct {
        Qt::Key key;
        const char* text;
        int expected;
    } kKeys[] = {
        {Qt::Key_Up, "", 101},    {Qt::Key_Right, "", 101}, {Qt::Key_Down, "", 99},
        {Qt::Key_Left, "", 99},   {Qt::Key_Home, "", 0},    {Qt::Key_End, "", 255},
        {Qt::Key_Plus, "+", 101}, {Qt::Key_Minus, "-", 99}, {Qt::Key_PageUp, "", 100},
    };
    for (const auto& row : kKeys) {
        SCOPED_TRACE(row.key);
        WindowFixture f;
        f.show();
        f.player.SetVolumeSliderValue(100);
        f.window->refresh();
        f.volume.calls.clear();
        auto& slider = f.control<SkinSlider>("Slider1");
        QKeyEvent press(QEvent::KeyPress, row.key, Qt::NoModifier, QString::fromLatin1(row.text));
        QApplication::sendEvent(&slider, &press);
        EXPECT_EQ(slider.value(), row.expected);
        EXPECT_EQ(f.player.VolumeSlider.value, row.expected);
        // The volume follows every change of the value, and only a change.
        EXPECT_EQ(f.volume.calls.size(), row.expected == 100 ? 0u : 1u);
    }
}

TEST(SkinSlider, AtTheLimitsTheKeysChangeNothing) {
    WindowFixture f;
    f.show();
    auto& slider = f.control<SkinSlider>("Slider1");
    slider.setFocus();
    f.volume.calls.clear();
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Left, Qt::Key_Home}) {
        QTest::keyClick(&slider, key);
    }
    EXPECT_EQ(f.player.VolumeSlider.value, 0);
    EXPECT_TRUE(f.volume.calls.empty());
}

TEST(SkinSlider, TheVerticalSliderHasItsMaximumAtTheTop) {
    WindowFixture f;
    auto& slider = f.control<SkinSlider>("Slider1");
    slider.setValue(255);
    EXPECT_EQ(slider.thumbRect().top(), 1);
    slider.setValue(0);
    EXPECT_EQ(slider.thumbRect().bottom(), slider.height() - 2);
    EXPECT_EQ(slider.thumbRect().height(), SkinSlider::kThumbLength);
}

TEST(SkinSlider, APressBesideTheThumbStepsOnceTowardThePress) {
    const struct {
        const char* name;
        QPoint (*where)(const SkinSlider&);
        int step;
    } kPresses[] = {
        {"Slider1", [](const SkinSlider& s) { return QPoint(7, s.thumbRect().top() - 10); }, 1},
        {"Slider1", [](const SkinSlider& s) { return QPoint(7, s.thumbRect().bottom() + 10); }, -1},
        {"Slider2", [](const SkinSlider& s) { return QPoint(s.thumbRect().left() - 10, 7); }, -1},
        {"Slider2", [](const SkinSlider& s) { return QPoint(s.thumbRect().right() + 10, 7); }, 1},
    };
    for (const auto& row : kPresses) {
        WindowFixture f;
        f.show();
        f.player.PositionSlider.visible = true;
        f.window->refresh();
        auto& slider = f.control<SkinSlider>(row.name);
        slider.setValue(50);
        const QPoint at = row.where(slider);
        QTest::mousePress(&slider, Qt::LeftButton, {}, at);
        QTest::qWait(50);  // held: still one step
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, at);
        EXPECT_EQ(slider.value(), 50 + row.step) << row.name << " " << row.step;
    }
}

TEST(SkinSlider, DraggingTheThumbFollowsThePointer) {
    WindowFixture f;
    f.show();
    auto& slider = f.control<SkinSlider>("Slider1");
    const QPoint grip = slider.thumbRect().center();
    QTest::mousePress(&slider, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&slider, QPoint(grip.x(), -40));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(grip.x(), -40));
    EXPECT_EQ(slider.value(), 255);
    EXPECT_EQ(f.player.VolumeSlider.value, 255);
    EXPECT_EQ(f.volume.calls.back(), 255);
}

TEST(SkinSlider, AnyPressTakesTheFocus) {
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        WindowFixture f;
        f.show();
        auto& slider = f.control<SkinSlider>("Slider1");
        QTest::mouseClick(&slider, button, {}, QPoint(7, 5));
        EXPECT_EQ(f.window->focusWidget(), &slider);
    }
}

TEST(SkinSlider, ThePositionSliderReportsPressAndRelease) {
    WindowFixture f;
    f.show();
    f.startPlaying();
    auto& slider = f.control<SkinSlider>("Slider2");
    ASSERT_TRUE(slider.isVisible());
    ASSERT_TRUE(f.player.Timer2.enabled());
    const QPoint grip = slider.thumbRect().center();
    QTest::mousePress(&slider, Qt::LeftButton, {}, grip);
    EXPECT_FALSE(f.player.Timer2.enabled());
    QTest::mouseMove(&slider, QPoint(slider.width() / 2, 7));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(slider.width() / 2, 7));
    EXPECT_TRUE(f.player.Timer2.enabled());
    EXPECT_EQ(f.player.PositionSlider.value, slider.value());
    EXPECT_GT(slider.value(), 0);
}

TEST(SkinSlider, ADottedFrameShowsWhileItHasTheFocus) {
    WindowFixture f;
    f.show();
    auto& slider = f.control<SkinSlider>("Slider1");
    const QImage unfocused = slider.grab().toImage();
    slider.setFocus();
    ASSERT_TRUE(slider.hasFocus());
    const QImage focused = slider.grab().toImage();
    // Only the border changes: black dots appear on it, the inside stays as it was. The border
    // is one pixel wide, as many device pixels as the screen has to a pixel.
    const int border = qRound(slider.devicePixelRatioF());
    int dots = 0;
    for (int y = 0; y < focused.height(); ++y) {
        const bool onBorder = y < border || y >= focused.height() - border;
        for (int x = 0; x < focused.width(); ++x) {
            if (onBorder || x < border || x >= focused.width() - border) {
                dots += focused.pixel(x, y) != unfocused.pixel(x, y) ? 1 : 0;
            } else {
                EXPECT_EQ(focused.pixel(x, y), unfocused.pixel(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(dots, slider.height() / 2);
}

}  // namespace
