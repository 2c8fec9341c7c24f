#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "desktop/about_box.h"
#include "desktop/fire_widget.h"

namespace {

// The about picture drawn for a device pixel ratio of 1 or 2.
QImage aboutPicture(int ratio) {
    return QImage(ratio == 1 ? QStringLiteral(":/assets/about.png")
                             : QStringLiteral(":/assets/about@2x.png"))
        .convertToFormat(QImage::Format_RGB32);
}

// Where the picture stands on the box, in logical pixels: centred on the fire, which stands at
// (-16, -40).
constexpr QPoint kPictureOnBox{19, 17};
const QRect kPictureArea(kPictureOnBox, QSize(251, 103));

// Runs check while a fresh box is open modally, then closes the box as its window close would.
void whileOpen(const std::function<void(AboutBox&)>& check) {
    QWidget owner;
    bool checked = false;
    AboutBox box(&owner);
    QTimer::singleShot(0, &box, [&] {
        check(box);
        checked = true;
        box.close();
    });
    box.exec();
    EXPECT_TRUE(checked);
}

// The box as a screen of the given device pixel ratio shows it, in device pixels.
QImage shown(QWidget& box, int ratio = 1) {
    QImage image(box.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    box.render(&image);
    image.setDevicePixelRatio(1);
    return image;
}

TEST(AboutBox, IsAModalBoxCentredOnTheScreen) {
    whileOpen([](AboutBox& box) {
        EXPECT_EQ(QApplication::activeModalWidget(), &box);
        EXPECT_TRUE(box.isModal());
        EXPECT_EQ(box.windowTitle(), "About");
        EXPECT_EQ(box.size(), QSize(290, 150));
        EXPECT_EQ(box.palette().color(QPalette::Window), QColor(139, 160, 197));
        const QRect screen = box.screen()->geometry();
        EXPECT_LE(std::abs(box.frameGeometry().center().x() - screen.center().x()), 1);
        EXPECT_LE(std::abs(box.frameGeometry().center().y() - screen.center().y()), 1);
    });
}

TEST(AboutBox, EscapeLeavesItOpen) {
    whileOpen([](AboutBox& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_TRUE(box.isVisible());
    });
}

TEST(AboutBox, FireStartsBlackAndMovesEveryFrame) {
    // Every opening shows a fresh box, whose fire starts from black.
    for (int opening = 0; opening < 2; ++opening) {
        whileOpen([](AboutBox& box) {
            const QImage first = shown(box);
            for (const QPoint& below : {QPoint(5, 140), QPoint(150, 145), QPoint(285, 149)}) {
                EXPECT_EQ(first.pixel(below), qRgb(0, 0, 0));
            }
            // The flames take a moment to rise into sight.
            QTest::qWait(600);
            const QImage burning = shown(box);
            QTest::qWait(100);
            EXPECT_NE(shown(box), burning);
            EXPECT_NE(burning.pixel(150, 145), qRgb(0, 0, 0));
        });
    }
}

TEST(AboutBox, PictureStandsInTheFlamesWithItsBlackTransparent) {
    whileOpen([](AboutBox& box) {
        EXPECT_EQ(box.fire().pos() + box.fire().picturePosition(), kPictureOnBox);
        // Let the flames rise into the picture.
        QTest::qWait(1500);
        // On a screen of twice the density the 2x picture stands at the same place.
        for (const int ratio : {1, 2}) {
            SCOPED_TRACE(ratio);
            const QImage picture = aboutPicture(ratio);
            ASSERT_EQ(picture.size(), kPictureArea.size() * ratio);
            const QImage frame = shown(box, ratio);
            int mismatches = 0;
            int fireBehind = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb pixel = picture.pixel(x, y);
                    const QRgb onBox = frame.pixel(kPictureOnBox * ratio + QPoint(x, y));
                    if (pixel != qRgb(0, 0, 0)) {
                        mismatches += onBox != pixel ? 1 : 0;
                    } else if (onBox != qRgb(0, 0, 0)) {
                        ++fireBehind;
                    }
                }
            }
            EXPECT_EQ(mismatches, 0);
            EXPECT_GT(fireBehind, 1000 * ratio * ratio);
        }
    });
}

TEST(AboutBox, At2xTheFireIsThe1xFireWithEachPixelASquareOfFour) {
    whileOpen([](AboutBox& box) {
        QTest::qWait(600);
        const QImage normal = shown(box);
        const QImage doubled = shown(box, 2);
        int burning = 0;
        int mismatches = 0;
        for (int y = 0; y < box.height(); ++y) {
            for (int x = 0; x < box.width(); ++x) {
                if (kPictureArea.contains(x, y)) {
                    continue;
                }
                const QRgb pixel = normal.pixel(x, y);
                burning += pixel != qRgb(0, 0, 0) ? 1 : 0;
                for (const QPoint& corner :
                     {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                    mismatches += doubled.pixel(QPoint(x, y) * 2 + corner) != pixel ? 1 : 0;
                }
            }
        }
        EXPECT_GT(burning, 2000);
        EXPECT_EQ(mismatches, 0);
    });
}

}  // namespace
