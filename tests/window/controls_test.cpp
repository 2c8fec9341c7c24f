// The window and its visible controls: place, size, fonts, hints, focus, activation, and the
// buttons' guards as the user clicks them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "playlist/playlist_view.h"
#include "playlist/state_file_names.h"
#include "tests/window/window_fixture.h"
#include "ui/skin_slider.h"

namespace {

TEST(MainWindowLife, ABoxClosedWhileTheWindowIsHiddenDoesNotEndThePlayer) {
    WindowFixture f;
    f.show();
    f.window->hide();
    constexpr int kStillRunning = 7;
    QTimer::singleShot(0, [] {
        QDialog box;
        QTimer::singleShot(0, &box, &QDialog::accept);
        box.exec();
        QTimer::singleShot(100, [] { QCoreApplication::exit(kStillRunning); });
    });
    EXPECT_EQ(QApplication::exec(), kStillRunning);
}

TEST(MainWindowLook, IsAFramelessWindowOfTheClientSize) {
    WindowFixture f;
    f.show();
    EXPECT_TRUE(f.window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(f.window->size(), QSize(416, 348));
    EXPECT_EQ(f.window->pos(), QPoint(314, 176));
}

TEST(MainWindowLook, EveryControlIsAtItsPlaceAndSize) {
    const struct {
        const char* name;
        QRect geometry;
    } kControls[] = {
        {"ListBox1", {32, 32, 313, 241}},       {"Label12", {15, 18, 378, 11}},
        {"Slider2", {32, 284, 313, 14}},        {"Slider1", {398, 168, 14, 169}},
        {"SpeedButton5", {30, 312, 25, 25}},    {"SpeedButton1", {57, 312, 25, 25}},
        {"SpeedButton4", {84, 312, 25, 25}},    {"SpeedButton2", {111, 312, 25, 25}},
        {"SpeedButton3", {138, 312, 25, 25}},   {"SpeedButton8", {317, 5, 25, 11}},
        {"SpeedButton7", {343, 5, 25, 11}},     {"SpeedButton6", {369, 5, 25, 11}},
        {"DsFancyButton1", {350, 168, 41, 25}},
    };
    WindowFixture f;
    for (const auto& control : kControls) {
        SCOPED_TRACE(control.name);
        EXPECT_EQ(f.control(control.name).geometry(), control.geometry);
    }
    EXPECT_EQ(f.control("Label24").pos(), QPoint(352, 80));
}

TEST(MainWindowLook, PlaylistLinesAreThirteenPixelsHigh) {
    WindowFixture f;
    f.show();
    f.startPlaying();
    auto& list = f.control<QAbstractItemView>("ListBox1");
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(list.visualRect(list.model()->index(row, 0)).height(), 13);
    }
}

TEST(MainWindowLook, ControlsUseTheirFontsOrTheFreeLookAlikes) {
    const struct {
        const char* name;
        QStringList families;
        int pixelSize;
        bool bold;
    } kFonts[] = {
        {"ListBox1", {"Comic Sans MS", "Comic Neue"}, 9, false},
        {"Label12", {"Tahoma", "Liberation Sans"}, 9, false},
        {"Label24", {"Tahoma", "Liberation Sans"}, 11, true},
        {"SpeedButton8", {"Arial", "Liberation Sans"}, 13, true},
        {"SpeedButton7", {"Arial", "Liberation Sans"}, 12, true},
        {"SpeedButton6", {"MS Sans Serif", "Liberation Sans"}, 13, true},
    };
    const QStringList installed = QFontDatabase::families();
    WindowFixture f;
    for (const auto& row : kFonts) {
        SCOPED_TRACE(row.name);
        const QFont font = f.control(row.name).font();
        const auto wanted =
            std::find_if(row.families.begin(), row.families.end(),
                         [&](const QString& family) { return installed.contains(family); });
        ASSERT_NE(wanted, row.families.end()) << "neither font is installed";
        EXPECT_EQ(QFontInfo(font).family(), *wanted);
        EXPECT_EQ(font.pixelSize(), row.pixelSize);
        EXPECT_EQ(font.bold(), row.bold);
    }
}

TEST(MainWindowLook, OnlyTheThreeSmallButtonsShowHints) {
    WindowFixture f;
    const std::map<QString, QString> hints = {
        {"SpeedButton8", "Tray Icon"}, {"SpeedButton7", "Minimize"}, {"SpeedButton6", "Close"}};
    for (QWidget* widget : f.window->findChildren<QWidget*>()) {
        SCOPED_TRACE(widget->objectName().toStdString());
        const auto found = hints.find(widget->objectName());
        EXPECT_EQ(widget->toolTip(), found == hints.end() ? QString() : found->second);
    }
    const std::map<QString, QString> captions = {{"SpeedButton8", ">"},
                                                 {"SpeedButton7", ">>"},
                                                 {"SpeedButton6", "x"},
                                                 {"DsFancyButton1", "Menu"}};
    for (const auto& [name, caption] : captions) {
        EXPECT_EQ(f.control<QAbstractButton>(name.toLatin1().constData()).text(), caption);
    }
}

TEST(MainWindowLook, TheListHasTheFocusAtStartAndNoButtonTakesIt) {
    WindowFixture f;
    f.show();
    EXPECT_EQ(f.window->focusWidget(), &f.control("ListBox1"));
    QTest::mouseClick(&f.control("SpeedButton1"), Qt::LeftButton);
    QTest::mouseClick(&f.control("DsFancyButton1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(f.window->focusWidget(), &f.control("ListBox1"));
    for (QMenu* menu : f.window->findChildren<QMenu*>()) {
        menu->hide();
    }
}

TEST(MainWindowLook, ActivationRunsOnceWhenTheWindowIsFirstShown) {
    WindowFixture f;
    f.player.PathList.append("a.wav");
    f.player.PathList.append("b.wav");
    f.player.RebuildViewList();
    f.show();
    EXPECT_EQ(f.player.TrackCount, "2");
    EXPECT_TRUE(f.player.Flags.Clear);
    f.player.TrackCount = "untouched";
    f.window->hide();
    f.window->showMinimized();
    f.window->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(f.player.TrackCount, "untouched");
}

TEST(MainWindowLook, TheClockShowsTheRemainingTimeSizedToItsText) {
    WindowFixture f;
    f.show();
    auto& clock = f.control<QLabel>("Label24");
    f.player.RemainingTimeText = "0:03:05";
    f.player.RemainingTimeVisible = true;
    f.window->refresh();
    EXPECT_EQ(clock.text(), "0:03:05");
    EXPECT_TRUE(clock.isVisible());
    EXPECT_EQ(clock.size(), clock.sizeHint());
    f.player.RemainingTimeVisible = false;
    f.window->refresh();
    EXPECT_FALSE(clock.isVisible());
}

TEST(MainWindowLook, TheTitleStripShowsANameAsItIsNeverAsMarkup) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath("green.png");
    QImage green(40, 40, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(green.save(picture));
    const QString name = "1. <img src=\"" + picture + "\"><b>x</b>";

    WindowFixture f;
    f.show();
    f.player.TitleText = name.toStdString();
    f.window->refresh();
    auto& title = f.control<QLabel>("Label12");
    EXPECT_EQ(title.text(), name);
    EXPECT_EQ(title.textFormat(), Qt::PlainText);
    const QImage shown = title.grab().toImage();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            ASSERT_NE(shown.pixelColor(x, y), QColor(Qt::green)) << "the picture is shown";
        }
    }
    EXPECT_EQ(f.control<QLabel>("Label24").textFormat(), Qt::PlainText);
}

const char* const kGlyphButtons[] = {"SpeedButton5", "SpeedButton1", "SpeedButton4", "SpeedButton2",
                                     "SpeedButton3"};

TEST(GlyphButtons, DoNothingWithEveryFlagOff) {
    for (const char* name : kGlyphButtons) {
        SCOPED_TRACE(name);
        WindowFixture f;
        f.show();
        f.startPlaying();
        f.player.Flags = {};
        const auto before = f.snapshot();
        QTest::mouseClick(&f.control(name), Qt::LeftButton);
        EXPECT_EQ(f.snapshot(), before);
    }
}

TEST(GlyphButtons, StartTheirCommandWithTheirFlagOn) {
    for (const char* name : kGlyphButtons) {
        SCOPED_TRACE(name);
        WindowFixture f;
        f.show();
        f.startPlaying();
        f.player.Flags = {true, true, true, true, true, true, true};
        const auto before = f.snapshot();
        QTest::mouseClick(&f.control(name), Qt::LeftButton);
        EXPECT_NE(f.snapshot(), before);
    }
}

TEST(GlyphButtons, AllFlagsOffTheButtonsDoNothingWhileXAndEnterInTheListStillPlay) {
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Return}) {
        WindowFixture f;
        f.show();
        f.startPlaying();
        f.player.Flags = {};
        QTest::keyClick(&f.control("ListBox1"), key);
        EXPECT_EQ(f.device.opened.size(), 2u);
    }
}

TEST(TitleButtons, CloseSavesThePlaylistAndClosesTheWindow) {
    WindowFixture f;
    f.show();
    f.startPlaying();
    f.tray.iconVisible = true;
    QTest::mouseClick(&f.control("SpeedButton6"), Qt::LeftButton);
    EXPECT_FALSE(f.window->isVisible());
    EXPECT_FALSE(f.tray.iconVisible);
    ASSERT_TRUE(f.files.state.contains(AutoListFile));
    EXPECT_EQ(f.files.state[AutoListFile], "c.wav\r\na.wav\r\nb.wav\r\n");
}

TEST(TitleButtons, ToTrayHidesTheWindowAndMinimiseMinimisesIt) {
    WindowFixture f;
    f.show();
    QTest::mouseClick(&f.control("SpeedButton8"), Qt::LeftButton);
    EXPECT_EQ(f.tray.hideMainFormCalls, 1);
    EXPECT_TRUE(f.tray.iconVisible);
    QTest::mouseClick(&f.control("SpeedButton7"), Qt::LeftButton);
    EXPECT_FALSE(f.tray.iconVisible);
    EXPECT_TRUE(f.window->isMinimized());
}

TEST(MenuButton, OpensTheMainMenuAtThePointer) {
    WindowFixture f;
    f.show();
    QCursor::setPos(QPoint(100, 100));
    QTest::mouseClick(&f.control("DsFancyButton1"), Qt::LeftButton);
    QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->actions().first()->text(), "&Add");
    EXPECT_EQ(open->pos(), QPoint(100, 100));
    open->hide();
}

}  // namespace
