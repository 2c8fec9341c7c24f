// The window on screens of other densities: the suite runs once as it is and once with
// QT_SCALE_FACTOR=2. The bare skin and the glyphs are the pictures drawn for the screen's device
// pixel ratio, pixel for pixel; the one-pixel lines land on whole device pixels; between 1 and 2
// the 2x pictures are scaled down.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QRegion>
#include <cmath>
#include <cstdlib>

#include "tests/window/window_fixture.h"
#include "ui/drag_outline.h"
#include "ui/skin_slider.h"
#include "ui/skin_view.h"

namespace {

// The device pixel ratio this run's screen was given.
qreal screenRatio() {
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// The picture at path, or at a ratio of 2 the one named @2x beside it.
QImage pictureAt(const QString& path, int ratio) {
    QString name = path;
    if (ratio == 2) {
        name.insert(name.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
    }
    return rgb(QImage(name));
}

// The widget rendered onto a picture of the given device pixel ratio.
QImage renderedAt(QWidget& widget, qreal ratio) {
    QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    widget.render(&image);
    image.setDevicePixelRatio(1.0);
    return image;
}

// Device pixels within the logical area that differ between shown and expected, both at ratio.
int mismatchesIn(const QRegion& area, const QImage& shown, const QImage& expected, int ratio) {
    int mismatches = 0;
    for (const QRect& rect : area) {
        const QRect device(rect.topLeft() * ratio, rect.size() * ratio);
        for (int y = device.top(); y <= device.bottom(); ++y) {
            for (int x = device.left(); x <= device.right(); ++x) {
                mismatches += shown.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
            }
        }
    }
    return mismatches;
}

TEST(ScreenDensity, TheBareSkinIsTheSkinPictureForTheScreenPixelForPixel) {
    WindowFixture f;
    f.show();
    ASSERT_EQ(f.window->devicePixelRatioF(), screenRatio());
    const int ratio = qRound(screenRatio());
    const QImage shown = rgb(f.window->grab().toImage());
    const QImage picture = pictureAt(QStringLiteral(":/assets/skin.png"), ratio);
    ASSERT_EQ(picture.size(), QSize(415, 348) * ratio);
    // The outline stays in logical pixels at every density.
    QRegion bare = f.window->mask();
    ASSERT_EQ(bare.boundingRect(), QRect(1, 2, 412, 345));
    for (QWidget* control : f.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != &f.window->skinView() && !control->isWindow() && control->isVisible()) {
            bare -= control->geometry();
        }
    }
    int area = 0;
    for (const QRect& rect : bare) {
        area += rect.width() * rect.height();
    }
    EXPECT_GT(area, 20000);
    EXPECT_EQ(mismatchesIn(bare, shown, picture, ratio), 0);
}

TEST(ScreenDensity, EachGlyphIsItsPictureForTheScreenPixelForPixel) {
    const struct {
        const char* button;
        const char* glyph;
    } kGlyphs[] = {
        {"SpeedButton5", ":/assets/glyph_prev.png"}, {"SpeedButton1", ":/assets/glyph_play.png"},
        {"SpeedButton4", ":/assets/glyph_next.png"}, {"SpeedButton2", ":/assets/glyph_pause.png"},
        {"SpeedButton3", ":/assets/glyph_stop.png"},
    };
    WindowFixture f;
    f.show();
    const int ratio = qRound(screenRatio());
    for (const auto& row : kGlyphs) {
        SCOPED_TRACE(row.button);
        auto& button = f.control<QAbstractButton>(row.button);
        const QImage picture = pictureAt(QString::fromLatin1(row.glyph), ratio);
        ASSERT_EQ(picture.size(), QSize(25, 25) * ratio);
        EXPECT_EQ(
            mismatchesIn(QRegion(button.rect()), rgb(button.grab().toImage()), picture, ratio), 0);
    }
}

// At a ratio of 2 a slider or the drag outline is its 1x self with every pixel doubled: its 3-D
// edges and dotted frame cover whole device pixels, none spilling half a pixel over.
TEST(ScreenDensity, LinesOfOnePixelCoverTwoDevicePixelsAt2x) {
    WindowFixture f;
    f.show();
    f.player.PositionSlider.visible = true;
    f.window->refresh();
    auto* outline = f.window->findChild<DragOutline*>();
    ASSERT_NE(outline, nullptr);
    outline->resize(60, 40);
    const struct {
        const char* name;
        QWidget* widget;
        bool focused;
    } kWidgets[] = {
        {"volume", &f.control("Slider1"), false},
        {"volume focused", &f.control("Slider1"), true},
        {"position", &f.control("Slider2"), false},
        {"position focused", &f.control("Slider2"), true},
        {"drag outline", outline, false},
    };
    for (const auto& row : kWidgets) {
        SCOPED_TRACE(row.name);
        if (row.focused) {
            row.widget->setFocus();
            ASSERT_TRUE(row.widget->hasFocus());
        }
        const QImage at1 = renderedAt(*row.widget, 1.0);
        const QImage at2 = renderedAt(*row.widget, 2.0);
        EXPECT_EQ(at2, at1.scaled(at1.size() * 2));
    }
}

int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// Between 1 and 2 the skin comes from the 2x picture scaled down: where that and the 1x picture
// stretched up tell apart, what is shown is nearly always the 2x one.
TEST(ScreenDensity, AtOneAndAHalfTheSkinIsThe2xPictureScaledDown) {
    WindowFixture f;
    f.show();
    const QImage shown = renderedAt(f.window->skinView(), 1.5);
    const QSize size(622, 522);
    const QImage fromDouble = pictureAt(QStringLiteral(":/assets/skin.png"), 2)
                                  .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage normal = pictureAt(QStringLiteral(":/assets/skin.png"), 1);
    for (const Qt::TransformationMode stretch :
         {Qt::FastTransformation, Qt::SmoothTransformation}) {
        SCOPED_TRACE(stretch);
        const QImage fromNormal = normal.scaled(size, Qt::IgnoreAspectRatio, stretch);
        int differing = 0;
        int nearerDouble = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = fromDouble.pixel(x, y);
                const QRgb b = fromNormal.pixel(x, y);
                if (distance(a, b) >= 24) {
                    ++differing;
                    const QRgb pixel = shown.pixel(x, y);
                    nearerDouble += distance(pixel, a) < distance(pixel, b) ? 1 : 0;
                }
            }
        }
        ASSERT_GT(differing, 10000);
        EXPECT_GT(nearerDouble, differing * 3 / 4) << nearerDouble << " of " << differing;
    }
}

// Between 1 and 2 the shape's rectangles do not land on whole device pixels; still every device
// pixel inside the shape is drawn, none left as it was before the paint.
TEST(ScreenDensity, BetweenOneAndTwoEveryDevicePixelInsideTheShapeIsDrawn) {
    WindowFixture f;
    f.show();
    const QRegion shape = f.window->mask();
    // A colour the skin does not have.
    const QRgb undrawn = qRgb(255, 0, 255);
    for (const qreal ratio : {1.25, 1.5, 1.75}) {
        SCOPED_TRACE(ratio);
        SkinView& view = f.window->skinView();
        QImage image((QSizeF(view.size()) * ratio).toSize(), QImage::Format_RGB32);
        image.fill(undrawn);
        image.setDevicePixelRatio(ratio);
        view.render(&image);
        int left = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The logical pixel under the device pixel's centre, with its neighbours: a device
                // pixel at the shape's edge may go either way.
                const QPoint logical(static_cast<int>((x + 0.5) / ratio),
                                     static_cast<int>((y + 0.5) / ratio));
                const QRect around(logical - QPoint(1, 1), QSize(3, 3));
                const bool inside = shape.intersected(around) == QRegion(around);
                left += inside && image.pixel(x, y) == undrawn ? 1 : 0;
            }
        }
        EXPECT_EQ(left, 0);
    }
}

}  // namespace
