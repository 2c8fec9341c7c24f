// The command keys as the user types them on the real controls.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "playlist/state_file_names.h"
#include "tests/window/window_fixture.h"

namespace {

void send(QWidget& target, QEvent::Type type, Qt::Key key, bool autoRepeat,
          const QString& text = {}) {
    QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
    QApplication::sendEvent(&target, &event);
}

TEST(CommandKeys, AIsMatchedWhateverShiftCtrlOrAltSay) {
    const char* const kControls[] = {"ListBox1", "Slider1", "Slider2"};
    for (const char* name : kControls) {
        SCOPED_TRACE(name);
        WindowFixture f;
        f.show();
        f.player.PositionSlider.visible = true;
        f.window->refresh();
        QWidget& control = f.control(name);
        control.setFocus();
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
              Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
            QTest::keyClick(&control, Qt::Key_A, modifiers);
        }
        EXPECT_EQ(f.dialogs.shown.size(), 4u);
    }
}

TEST(CommandKeys, EnterAndDeleteOnASliderDoNothing) {
    for (const char* name : {"Slider1", "Slider2"}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Delete}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(key));
            WindowFixture f;
            f.show();
            f.startPlaying();
            QWidget& slider = f.control(name);
            slider.setFocus();
            const auto before = f.snapshot();
            QTest::keyClick(&slider, key);
            EXPECT_EQ(f.snapshot(), before);
        }
    }
}

TEST(CommandKeys, SpaceHeldInTheListRepeatsNext) {
    WindowFixture f;
    f.show();
    f.startPlaying();
    QWidget& list = f.control("ListBox1");
    send(list, QEvent::KeyPress, Qt::Key_Space, false, " ");
    for (int repeat = 0; repeat < 3; ++repeat) {
        send(list, QEvent::KeyRelease, Qt::Key_Space, true, " ");
        send(list, QEvent::KeyPress, Qt::Key_Space, true, " ");
    }
    send(list, QEvent::KeyRelease, Qt::Key_Space, false, " ");
    // a.wav played first; Next then ran four times around the three lines.
    EXPECT_EQ(f.device.opened,
              (std::vector<std::string>{"a.wav", "b.wav", "c.wav", "a.wav", "b.wav"}));
}

TEST(CommandKeys, SpaceHeldOnASliderRunsNextOnceOnRelease) {
    for (const char* name : {"Slider1", "Slider2"}) {
        SCOPED_TRACE(name);
        WindowFixture f;
        f.show();
        f.startPlaying();
        QWidget& slider = f.control(name);
        send(slider, QEvent::KeyPress, Qt::Key_Space, false, " ");
        for (int repeat = 0; repeat < 3; ++repeat) {
            send(slider, QEvent::KeyRelease, Qt::Key_Space, true, " ");
            send(slider, QEvent::KeyPress, Qt::Key_Space, true, " ");
        }
        EXPECT_EQ(f.device.opened.size(), 1u);
        send(slider, QEvent::KeyRelease, Qt::Key_Space, false, " ");
        EXPECT_EQ(f.device.opened, (std::vector<std::string>{"a.wav", "b.wav"}));
    }
}

TEST(CommandKeys, EscapeClosesAndSavesFromTheListAndEitherSlider) {
    for (const char* name : {"ListBox1", "Slider1", "Slider2"}) {
        SCOPED_TRACE(name);
        WindowFixture f;
        f.show();
        f.startPlaying();
        QWidget& control = f.control(name);
        control.setFocus();
        QTest::keyClick(&control, Qt::Key_Escape);
        EXPECT_FALSE(f.window->isVisible());
        EXPECT_EQ(f.files.state[AutoListFile], "c.wav\r\na.wav\r\nb.wav\r\n");
    }
}

TEST(CommandKeys, ASliderIgnoresAKeyUpWhoseKeyDownWentElsewhere) {
    for (const char* name : {"Slider1", "Slider2"}) {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Space, Qt::Key_X, Qt::Key_Z}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(key));
            WindowFixture f;
            f.show();
            f.startPlaying();
            QWidget& slider = f.control(name);
            slider.setFocus();
            const auto before = f.snapshot();
            // Another control had the key-down, and then the focus went to the slider.
            send(slider, QEvent::KeyRelease, key, false);
            // The slider had the key-down, but the focus left it before the key-up.
            send(slider, QEvent::KeyPress, key, false);
            f.control("ListBox1").setFocus();
            slider.setFocus();
            send(slider, QEvent::KeyRelease, key, false);
            EXPECT_EQ(f.snapshot(), before);
        }
    }
}

TEST(CommandKeys, EscapeThatClosesTheMainMenuLeavesThePlayerOpen) {
    for (const char* name : {"Slider1", "Slider2"}) {
        SCOPED_TRACE(name);
        WindowFixture f;
        f.show();
        f.startPlaying();
        QWidget& slider = f.control(name);
        slider.setFocus();
        QTest::mouseClick(&f.control("DsFancyButton1"), Qt::LeftButton);
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        QTest::keyPress(menu, Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), &slider);
        QTest::keyRelease(&slider, Qt::Key_Escape);
        EXPECT_TRUE(f.window->isVisible());

        // The next Escape pressed on the slider closes the player as always.
        QTest::keyClick(&slider, Qt::Key_Escape);
        EXPECT_FALSE(f.window->isVisible());
    }
}

TEST(CommandKeys, DoubleClickOnALinePlaysItWhileThePlayFlagIsOff) {
    WindowFixture f;
    f.show();
    f.startPlaying();
    f.player.Flags = {};
    auto& list = f.control<QAbstractItemView>("ListBox1");
    const QRect line = list.visualRect(list.model()->index(2, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, line.center());
    EXPECT_EQ(f.device.opened.back(), "b.wav");
}

}  // namespace
