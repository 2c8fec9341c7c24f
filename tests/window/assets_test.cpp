// The pictures compiled into the player, as the window and the about box expect them.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QSet>

namespace {

TEST(Assets, EachPictureHasItsSizeAndColours) {
    const struct {
        const char* path;
        QSize size;
        bool alpha;
    } kPictures[] = {
        {":/assets/skin.png", {415, 348}, false},
        {":/assets/glyph_prev.png", {25, 25}, false},
        {":/assets/glyph_play.png", {25, 25}, false},
        {":/assets/glyph_next.png", {25, 25}, false},
        {":/assets/glyph_pause.png", {25, 25}, false},
        {":/assets/glyph_stop.png", {25, 25}, false},
        {":/assets/tray_icon.png", {32, 32}, true},
        {":/assets/wavelark_128.png", {128, 128}, true},
    };
    for (const auto& picture : kPictures) {
        SCOPED_TRACE(picture.path);
        const QImage image(QString::fromLatin1(picture.path));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), picture.size);
        EXPECT_EQ(image.hasAlphaChannel(), picture.alpha);
    }
}

TEST(Assets, TheAboutPictureHas256ColoursOnPureBlack) {
    QImageReader reader(QStringLiteral(":/assets/about.png"));
    const QImage about = reader.read();
    ASSERT_EQ(about.size(), QSize(251, 103));
    EXPECT_EQ(about.format(), QImage::Format_Indexed8);
    EXPECT_LE(about.colorCount(), 256);
    // The corners are background: pure black, the colour the fire shows through.
    for (const QPoint corner : {QPoint(0, 0), QPoint(250, 0), QPoint(0, 102), QPoint(250, 102)}) {
        EXPECT_EQ(about.pixel(corner) & 0xFFFFFF, 0u);
    }
}

TEST(Assets, TheTrayIconHasSixteenColoursAndATransparentBackground) {
    const QImage icon(QStringLiteral(":/assets/tray_icon.png"));
    ASSERT_EQ(icon.size(), QSize(32, 32));
    QSet<QRgb> opaque;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            EXPECT_TRUE(qAlpha(pixel) == 0 || qAlpha(pixel) == 255) << x << "," << y;
            if (qAlpha(pixel) == 255) {
                opaque.insert(pixel);
            }
        }
    }
    EXPECT_LE(opaque.size(), 16);
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
}

}  // namespace
