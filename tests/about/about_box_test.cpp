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

const QImage& aboutPicture() {
    static const QImage picture =
        QImage(QStringLiteral(":/assets/about.png")).convertToFormat(QImage::Format_RGB32);
    return picture;
}

// Where the picture stands on the box: centred on the fire, which stands at (-16, -40).
constexpr QPoint kPictureOnBox{19, 17};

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

QImage shown(QWidget& box) {
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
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
    ASSERT_EQ(aboutPicture().size(), QSize(251, 103));
    whileOpen([](AboutBox& box) {
        EXPECT_EQ(box.fire().pos() + box.fire().picturePosition(), kPictureOnBox);
        // Let the flames rise into the picture.
        QTest::qWait(1500);
        const QImage frame = shown(box);
        int mismatches = 0;
        int fireBehind = 0;
        for (int y = 0; y < aboutPicture().height(); ++y) {
            for (int x = 0; x < aboutPicture().width(); ++x) {
                const QRgb picture = aboutPicture().pixel(x, y);
                const QRgb onBox = frame.pixel(kPictureOnBox + QPoint(x, y));
                if (picture != qRgb(0, 0, 0)) {
                    mismatches += onBox != picture ? 1 : 0;
                } else if (onBox != qRgb(0, 0, 0)) {
                    ++fireBehind;
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(fireBehind, 1000);
    });
}

}  // namespace
