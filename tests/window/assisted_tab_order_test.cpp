// The skin's buttons in the Tab order while an assistive technology is active, and out of it
// otherwise.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "tests/window/window_fixture.h"
#include "ui/accessibility/assisted_tab_order.h"
#include "ui/skin_slider.h"

namespace {

const QStringList kButtonsInTabOrder = {"SpeedButton5", "SpeedButton1", "SpeedButton4",
                                        "SpeedButton2", "SpeedButton3", "SpeedButton8",
                                        "SpeedButton7", "SpeedButton6", "DsFancyButton1"};

struct AssistedWindow : WindowFixture {
    AssistedWindow() {
        show();
        startPlaying();
        player.SpeedButton3Click();
        window->refresh();
    }
    void assist(bool active) {
        window->findChild<AssistedTabOrder*>()->accessibilityActiveChanged(active);
    }
    // The controls Tab walks through from the volume slider, by name.
    QStringList tabsFromVolume(int steps) {
        control("Slider1").setFocus();
        QStringList reached;
        for (int step = 0; step < steps; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        return reached;
    }
};

TEST(AssistedTabOrder, ButtonsJoinTheTabOrderOnlyWhileAnAssistiveTechnologyIsActive) {
    AssistedWindow f;
    EXPECT_EQ(f.tabsFromVolume(1), QStringList{"ListBox1"});

    f.assist(true);
    EXPECT_EQ(f.tabsFromVolume(10), kButtonsInTabOrder + QStringList{"ListBox1"});
    // The mouse still leaves the focus where it was.
    f.control("Slider1").setFocus();
    QTest::mouseClick(&f.control("SpeedButton4"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), &f.control("Slider1"));

    f.assist(false);
    EXPECT_EQ(f.tabsFromVolume(1), QStringList{"ListBox1"});
    for (const QString& name : kButtonsInTabOrder) {
        EXPECT_EQ(f.control(name.toLatin1().constData()).focusPolicy(), Qt::NoFocus)
            << name.toStdString();
    }
}

TEST(AssistedTabOrder, SpaceOrEnterPressesTheFocusedButtonAsAClickDoes) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool presses;
    } kKeys[] = {
        {Qt::Key_Space, Qt::NoModifier, true},
        {Qt::Key_Return, Qt::NoModifier, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Return, Qt::ControlModifier, false},
    };
    for (const auto& row : kKeys) {
        SCOPED_TRACE(QTest::toString(row.key));
        AssistedWindow f;
        f.assist(true);
        auto& play = f.control<QAbstractButton>("SpeedButton1");
        play.setFocus(Qt::TabFocusReason);
        const int stopped = f.device.Mode();
        ASSERT_NE(stopped, MediaDevice::kPlaying);
        QTest::keyClick(&play, row.key, row.modifiers);
        EXPECT_EQ(f.device.Mode(), row.presses ? MediaDevice::kPlaying : stopped);
    }
}

}  // namespace
