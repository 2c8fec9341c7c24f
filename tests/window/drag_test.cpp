// Dragging the window by its skin, offscreen: the tolerance, the landing place and the controls
// that are not drag handles. The same is tested with real pointer events under Xvfb in
// tests/window_process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include "tests/window/window_fixture.h"
#include "ui/skin_view.h"

namespace {

// Presses at a point of the window, moves the pointer by delta and releases it there.
void drag(WindowFixture& f, QPoint from, QPoint delta) {
    QWindow* handle = f.window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    QTest::mouseMove(handle, from + delta / 2);
    QTest::mouseMove(handle, from + delta);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, from + delta);
    QApplication::processEvents();
}

const QPoint kStart(314, 176);
const QPoint kBareSkin(200, 330);

TEST(SkinDrag, WithinTheToleranceTheWindowStays) {
    for (const QPoint delta : {QPoint(5, 5), QPoint(-5, -5), QPoint(5, -5), QPoint(0, 5)}) {
        WindowFixture f;
        f.show();
        drag(f, kBareSkin, delta);
        EXPECT_EQ(f.window->pos(), kStart) << delta.x() << "," << delta.y();
    }
}

TEST(SkinDrag, BeyondItTheWindowLandsWithThePressPointUnderThePointer) {
    for (const QPoint delta :
         {QPoint(6, 0), QPoint(0, 6), QPoint(-6, 0), QPoint(0, -6), QPoint(80, -45)}) {
        WindowFixture f;
        f.show();
        drag(f, kBareSkin, delta);
        EXPECT_EQ(f.window->pos(), kStart + delta) << delta.x() << "," << delta.y();
        EXPECT_EQ(f.window->size(), QSize(416, 348));
    }
}

TEST(SkinDrag, AnOutlineOfTheWindowFollowsThePointerUntilRelease) {
    WindowFixture f;
    f.show();
    QWindow* handle = f.window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, kBareSkin);
    QTest::mouseMove(handle, kBareSkin + QPoint(30, 20));
    QWidget* outline = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != f.window.get() && top->isVisible() && top->parentWidget() == f.window.get()) {
            outline = top;
        }
    }
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->geometry(), QRect(kStart + QPoint(30, 20), QSize(416, 348)));
    EXPECT_EQ(f.window->pos(), kStart);  // the window itself waits for the release
    QTest::mouseRelease(handle, Qt::LeftButton, {}, kBareSkin + QPoint(30, 20));
    EXPECT_FALSE(outline->isVisible());
    EXPECT_EQ(f.window->pos(), kStart + QPoint(30, 20));
}

TEST(SkinDrag, ControlsAreNotDragHandles) {
    const struct {
        const char* name;
        QPoint at;
    } kControls[] = {
        {"title strip", {60, 23}},
        {"clock", {356, 84}},
        {"list", {100, 100}},
        {"volume slider", {404, 250}},
        {"position slider", {100, 290}},
        {"Menu button", {360, 178}},
        {"glyph button", {40, 320}},
        {"small button", {330, 9}},
    };
    for (const auto& control : kControls) {
        SCOPED_TRACE(control.name);
        WindowFixture f;
        f.show();
        f.player.TitleText = "1. a song.mp3";
        f.player.RemainingTimeText = "0:03:05";
        f.player.RemainingTimeVisible = true;
        f.player.PositionSlider.visible = true;
        f.window->refresh();
        drag(f, control.at, QPoint(40, 30));
        EXPECT_EQ(f.window->pos(), kStart);
        for (QWidget* menu : QApplication::topLevelWidgets()) {
            if (menu->inherits("QMenu")) {
                menu->hide();
            }
        }
    }
}

TEST(SkinDrag, TheRightButtonDoesNotDrag) {
    WindowFixture f;
    f.show();
    QWindow* handle = f.window->windowHandle();
    QTest::mousePress(handle, Qt::RightButton, {}, kBareSkin);
    QTest::mouseMove(handle, kBareSkin + QPoint(40, 40));
    QTest::mouseRelease(handle, Qt::RightButton, {}, kBareSkin + QPoint(40, 40));
    EXPECT_EQ(f.window->pos(), kStart);
}

}  // namespace
