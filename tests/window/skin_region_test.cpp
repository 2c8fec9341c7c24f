// The window's outline: its stored form, read back, and the mask the window takes from it.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <climits>

#include "platform/failure.h"
#include "tests/window/window_fixture.h"
#include "ui/skin_mask.h"
#include "ui/skin_region.h"

namespace {

// The shipped outline, in window coordinates, right and bottom exclusive.
const std::vector<SkinRect> kOutline = {
    {210, 2, 395, 3},    {209, 3, 397, 5},    {209, 5, 398, 12},    {208, 12, 398, 14},
    {206, 14, 398, 15},  {13, 15, 398, 16},   {11, 16, 398, 18},    {10, 18, 398, 74},
    {10, 74, 400, 75},   {10, 75, 401, 106},  {10, 106, 400, 107},  {10, 107, 398, 108},
    {10, 108, 397, 158}, {10, 158, 398, 159}, {10, 159, 410, 160},  {10, 160, 412, 162},
    {10, 162, 413, 248}, {9, 248, 413, 249},  {8, 249, 413, 250},   {7, 250, 413, 251},
    {4, 251, 413, 252},  {2, 252, 413, 254},  {1, 254, 413, 322},   {2, 322, 413, 324},
    {4, 324, 413, 325},  {7, 325, 413, 326},  {9, 326, 413, 328},   {10, 328, 413, 344},
    {11, 344, 412, 346}, {13, 346, 25, 347},  {370, 346, 410, 347},
};

std::string resource(const char* path) {
    QFile file(QString::fromLatin1(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::int32_t fieldAt(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return static_cast<std::int32_t>(value);
}

void setField(std::string& bytes, std::size_t offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] =
            static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    }
}

TEST(SkinRegion, TheStoredOutlineIsTheShippedOneInItsByteLayout) {
    const std::string bytes = resource(":/assets/skin_region.dat");
    ASSERT_EQ(bytes.size(), 4u + 528u);
    EXPECT_EQ(fieldAt(bytes, 0), 528);
    EXPECT_EQ(fieldAt(bytes, 4), 32);
    EXPECT_EQ(fieldAt(bytes, 8), 1);
    EXPECT_EQ(fieldAt(bytes, 12), 31);
    EXPECT_EQ(fieldAt(bytes, 16), 31 * 16);
    EXPECT_EQ(std::vector<std::int32_t>(
                  {fieldAt(bytes, 20), fieldAt(bytes, 24), fieldAt(bytes, 28), fieldAt(bytes, 32)}),
              std::vector<std::int32_t>({1, 2, 413, 347}));
    const SkinRegion region = SkinRegion::parse(bytes);
    EXPECT_TRUE(region.stored());
    EXPECT_EQ(region.rects(), kOutline);
}

TEST(SkinRegion, AByteCountOfZeroStoresNoOutline) {
    EXPECT_FALSE(SkinRegion::parse(std::string(4, '\0')).stored());
}

TEST(SkinRegion, DamagedDataIsRefused) {
    const std::string good = SkinRegion::encode(kOutline);
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::vector<Case> cases = {
        {"empty", ""},
        {"count cut", good.substr(0, 3)},
        {"header cut", good.substr(0, 20)},
        {"last rectangle cut", good.substr(0, good.size() - 1)},
    };
    const auto altered = [&](const char* name, std::size_t offset, std::int32_t value) {
        std::string bytes = good;
        setField(bytes, offset, value);
        cases.push_back({name, bytes});
    };
    altered("count beyond the data", 0, 10000);
    altered("count below the header", 0, 16);
    altered("count negative", 0, -4);
    altered("header size", 4, 40);
    altered("not rectangles", 8, 2);
    altered("rectangle count too large", 12, 32);
    altered("rectangle count negative", 12, -1);
    altered("rectangle count overflowing", 12, 0x10000000);
    altered("list size", 16, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(SkinRegion::parse(c.bytes), Failure);
    }
}

// The region code takes the sizes of the rectangles in int: a rectangle reversed or beyond the
// coordinates a window can have is refused before it gets there.
TEST(SkinRegion, RectanglesOutOfRangeAreRefused) {
    const SkinRect refused[] = {
        {-1, 0, 1, 1},
        {0, -1, 1, 1},
        {0, 0, 32768, 1},
        {0, 0, 1, 32768},
        {5, 0, 4, 1},
        {0, 5, 1, 4},
        {-2147483647, 0, 2147483647, 1},
        {0, INT_MIN, 1, INT_MAX},
    };
    for (const SkinRect& rect : refused) {
        SCOPED_TRACE(testing::Message()
                     << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom);
        EXPECT_THROW(SkinRegion::parse(SkinRegion::encode({{0, 0, 2, 2}, rect})), Failure);
    }
}

TEST(SkinRegion, EncodingThenParsingGivesTheRectanglesBack) {
    const std::vector<SkinRect> rects = {
        {0, 0, 5, 1}, {3, 1, 7, 4}, {9, 9, 9, 9}, {0, 0, 32767, 32767}};
    const SkinRegion region = SkinRegion::parse(SkinRegion::encode(rects));
    EXPECT_EQ(region.rects(), rects);
    EXPECT_TRUE(SkinRegion::parse(SkinRegion::encode({})).stored());
}

TEST(SkinMask, TheWindowsMaskIsExactlyTheOutline) {
    WindowFixture f;
    EXPECT_EQ(f.window->mask(), regionOf(kOutline));
    EXPECT_EQ(f.window->mask().rectCount(), 31);
}

TEST(SkinMask, WithoutAStoredOutlineThePictureGivesTheSameShape) {
    const QImage picture(QStringLiteral(":/assets/skin.png"));
    ASSERT_EQ(picture.size(), QSize(415, 348));
    EXPECT_EQ(skinMask(SkinRegion::parse(std::string(4, '\0')), [&] { return picture; }),
              regionOf(kOutline));
}

TEST(SkinMask, TheBottomLeftPixelNamesTheTransparentColour) {
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::green);
    picture.setPixel(0, 2, qRgb(1, 2, 3));
    picture.setPixel(2, 0, qRgb(1, 2, 3));
    const QRegion mask = skinMask(SkinRegion::parse(std::string(4, '\0')), [&] { return picture; });
    EXPECT_EQ(mask, QRegion(0, 0, 4, 3) - QRegion(0, 2, 1, 1) - QRegion(2, 0, 1, 1));
}

}  // namespace
