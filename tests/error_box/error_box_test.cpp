// The standard error box, shown for a failure that escapes a handler.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <stdexcept>

#include "ui/dispatcher.h"
#include "ui/qt_error_box.h"

namespace {

struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Reads the message box once it is up, then presses its button.
ShownBox dispatchAndReadBox(const std::function<void()>& handler) {
    QtErrorBox errorBox;
    bool refreshed = false;
    Dispatcher dispatcher(errorBox, [&] { refreshed = true; });
    ShownBox shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        shown.caption = box->windowTitle();
        shown.text = box->text();
        shown.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            shown.buttons << button->text();
        }
        box->buttons().first()->click();
    });
    dispatcher.dispatch(handler);
    EXPECT_TRUE(refreshed) << "the view was not refreshed after the failure";
    return shown;
}

}  // namespace

TEST(ErrorBox, ShowsTheMessageWithAFullStopUnderThePlayersName) {
    const ShownBox shown =
        dispatchAndReadBox([] { throw std::runtime_error("Cannot open file /tmp/x.m3u"); });
    EXPECT_EQ(shown.caption, "Wavelark");
    EXPECT_EQ(shown.text, "Cannot open file /tmp/x.m3u.");
    EXPECT_EQ(shown.icon, QMessageBox::Critical);
    EXPECT_EQ(shown.buttons, QStringList{"OK"});
}

TEST(ErrorBox, LeavesAMessageEndingInAFullStopAsItIs) {
    const ShownBox shown = dispatchAndReadBox([] { throw std::runtime_error("Done."); });
    EXPECT_EQ(shown.text, "Done.");
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
