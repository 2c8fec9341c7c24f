// The pictures compiled into the player, as the window and the about box expect them, at 1x and
// at 2x for screens of twice the density.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QSet>
#include <algorithm>
#include <cstdlib>

#include "ui/embedded_pictures.h"
#include "ui/picture_for_drawing.h"
#include "ui/scaled_picture.h"

namespace {

TEST(Assets, EachPictureHasItsSizeAndColours) {
    const struct {
        const char* path;
        QSize size;
        bool alpha;
    } kPictures[] = {
        {":/assets/skin.png", {415, 348}, false},
        {":/assets/skin@2x.png", {830, 696}, false},
        {":/assets/glyph_prev.png", {25, 25}, false},
        {":/assets/glyph_play.png", {25, 25}, false},
        {":/assets/glyph_next.png", {25, 25}, false},
        {":/assets/glyph_pause.png", {25, 25}, false},
        {":/assets/glyph_stop.png", {25, 25}, false},
        {":/assets/glyph_prev@2x.png", {50, 50}, false},
        {":/assets/glyph_play@2x.png", {50, 50}, false},
        {":/assets/glyph_next@2x.png", {50, 50}, false},
        {":/assets/glyph_pause@2x.png", {50, 50}, false},
        {":/assets/glyph_stop@2x.png", {50, 50}, false},
        {":/assets/tray_icon.png", {32, 32}, true},
        {":/assets/tray_icon@2x.png", {64, 64}, true},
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
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        QImageReader reader(scale == 1 ? QStringLiteral(":/assets/about.png")
                                       : QStringLiteral(":/assets/about@2x.png"));
        const QImage about = reader.read();
        ASSERT_EQ(about.size(), QSize(251, 103) * scale);
        EXPECT_EQ(about.format(), QImage::Format_Indexed8);
        EXPECT_LE(about.colorCount(), 256);
        // The corners are background: pure black, the colour the fire shows through.
        const int right = about.width() - 1;
        const int bottom = about.height() - 1;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
            EXPECT_EQ(about.pixel(corner) & 0xFFFFFF, 0u);
        }
    }
}

TEST(Assets, TheTrayIconHasSixteenColoursAndATransparentBackground) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const QImage icon(scale == 1 ? QStringLiteral(":/assets/tray_icon.png")
                                     : QStringLiteral(":/assets/tray_icon@2x.png"));
        ASSERT_EQ(icon.size(), QSize(32, 32) * scale);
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
}

// The mean difference, over one channel, between a pixel of normal and the mean of its square of
// four in doubled, in the tile of normal where that is largest.
double worstTileDifference(const QImage& normal, const QImage& doubled) {
    constexpr int kTile = 8;
    using Channel = int (*)(QRgb);
    const Channel kChannels[] = {qRed, qGreen, qBlue, qAlpha};
    double worst = 0.0;
    for (int top = 0; top < normal.height(); top += kTile) {
        for (int left = 0; left < normal.width(); left += kTile) {
            long long sum = 0;
            int channels = 0;
            for (int y = top; y < std::min(top + kTile, normal.height()); ++y) {
                for (int x = left; x < std::min(left + kTile, normal.width()); ++x) {
                    const QRgb pixel = normal.pixel(x, y);
                    const QRgb square[] = {
                        doubled.pixel(2 * x, 2 * y), doubled.pixel(2 * x + 1, 2 * y),
                        doubled.pixel(2 * x, 2 * y + 1), doubled.pixel(2 * x + 1, 2 * y + 1)};
                    for (const Channel channel : kChannels) {
                        int mean = 0;
                        for (const QRgb fine : square) {
                            mean += channel(fine);
                        }
                        sum += std::abs(channel(pixel) - mean / 4);
                        ++channels;
                    }
                }
            }
            worst = std::max(worst, static_cast<double>(sum) / channels);
        }
    }
    return worst;
}

// Drawn by the same code at twice the scale, each 2x picture averages down to its 1x picture in
// every part of it: nothing has moved, gone or come between the sizes.
TEST(Assets, Each2xPictureIsIts1xPictureDrawnFiner) {
    for (const char* name : {"skin", "glyph_prev", "glyph_play", "glyph_next", "glyph_pause",
                             "glyph_stop", "about", "tray_icon"}) {
        SCOPED_TRACE(name);
        const QString path = QStringLiteral(":/assets/") + QString::fromLatin1(name);
        const QImage normal =
            QImage(path + QStringLiteral(".png")).convertToFormat(QImage::Format_ARGB32);
        const QImage doubled =
            QImage(path + QStringLiteral("@2x.png")).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(doubled.size(), normal.size() * 2);
        EXPECT_LT(worstTileDifference(normal, doubled), 15.0);
    }
}

// The window's first paint draws its 1x skin and glyphs from pixels built into the player: they
// must be the pictures of the files, and be drawn from where they are built in, not from a copy.
TEST(Assets, TheBuiltInPicturesAreTheirFilesReadyToDraw) {
    for (const char* name :
         {"skin", "glyph_prev", "glyph_play", "glyph_next", "glyph_pause", "glyph_stop"}) {
        SCOPED_TRACE(name);
        const QString path = QStringLiteral(":/assets/%1.png").arg(QLatin1String(name));
        const QImage builtIn = embedded_pictures::find(path);
        const QImage fromFile = forDrawing(QImage(path));
        ASSERT_FALSE(builtIn.isNull());
        EXPECT_EQ(builtIn.format(), fromFile.format());
        EXPECT_EQ(builtIn, fromFile);
        const ScaledPicture picture = ScaledPicture::load(path);
        EXPECT_EQ(picture.size(), fromFile.size());
        EXPECT_EQ(picture.normal().constBits(), builtIn.constBits());
    }
    EXPECT_TRUE(embedded_pictures::find(QStringLiteral(":/assets/skin@2x.png")).isNull());
    EXPECT_TRUE(embedded_pictures::find(QStringLiteral(":/assets/about.png")).isNull());
}

}  // namespace
