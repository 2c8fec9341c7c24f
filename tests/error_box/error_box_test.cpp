// The standard error box, shown for a failure that escapes a handler.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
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
    Qt::TextFormat format = Qt::AutoText;
    QImage picture;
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
        shown.format = box->textFormat();
        shown.picture = box->grab().toImage();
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

TEST(ErrorBox, ShowsAFileNameHoldingMarkupAsItIs) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath("green.png");
    QImage green(60, 60, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(picture));
    const std::string message = "Cannot open file /tmp/<img src=\"" + picture.toStdString() +
                                "\"><font color=red size=7>list</font>.m3u";

    const ShownBox shown = dispatchAndReadBox([&] { throw std::runtime_error(message); });
    EXPECT_EQ(shown.text, QString::fromStdString(message + "."));
    EXPECT_EQ(shown.format, Qt::PlainText);
    ASSERT_FALSE(shown.picture.isNull());
    for (int y = 0; y < shown.picture.height(); ++y) {
        for (int x = 0; x < shown.picture.width(); ++x) {
            ASSERT_NE(shown.picture.pixelColor(x, y), QColor(Qt::green)) << "the picture is shown";
        }
    }
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
