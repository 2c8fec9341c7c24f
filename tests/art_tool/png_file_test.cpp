// The art tool's PNG files: Qt reads back the very picture written, and no row carries a filter.
#include "tools/art/png_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdint>

namespace {

// A picture of every kind the tool writes, with pixels that differ across each row and down it,
// as a painted picture's do.
QImage patterned(QImage::Format format) {
    QImage picture(37, 11, format);
    if (format == QImage::Format_Indexed8) {
        picture.setColorTable({qRgba(0, 0, 0, 0), qRgb(200, 10, 30), qRgb(5, 150, 250)});
    }
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (format == QImage::Format_Indexed8) {
                picture.setPixel(x, y, static_cast<uint>((x + y) % 3));
            } else {
                picture.setPixel(x, y,
                                 qRgba(x * 7, y * 23, (x * y) % 256,
                                       format == QImage::Format_ARGB32 ? (x * 13) % 256 : 255));
            }
        }
    }
    return picture;
}

// The filter byte in front of each row of the file's image data.
std::vector<int> rowFilters(const QByteArray& file, int rowBytes, int rows) {
    QByteArray compressed;
    for (qsizetype at = 8; at + 8 <= file.size();) {
        const auto length =
            static_cast<qsizetype>(qFromBigEndian<std::uint32_t>(file.constData() + at));
        if (file.mid(at + 4, 4) == "IDAT") {
            compressed += file.mid(at + 8, length);
        }
        at += 12 + length;
    }
    // qUncompress takes a zlib stream after the length it inflates to.
    QByteArray sized(4, '\0');
    qToBigEndian(static_cast<std::uint32_t>((rowBytes + 1) * rows), sized.data());
    const QByteArray data = qUncompress(sized + compressed);
    EXPECT_EQ(data.size(), (rowBytes + 1) * rows);
    std::vector<int> filters;
    for (int row = 0; row < rows && (row + 1) * (rowBytes + 1) <= data.size(); ++row) {
        filters.push_back(data.at(row * (rowBytes + 1)));
    }
    return filters;
}

}  // namespace

TEST(ArtPngFile, QtReadsBackThePictureWrittenAndNoRowIsFiltered) {
    const struct {
        const char* name;
        QImage::Format written;
        QImage::Format read;
        int bytesPerPixel;
    } kKinds[] = {
        {"opaque", QImage::Format_RGB32, QImage::Format_RGB32, 3},
        {"with alpha", QImage::Format_ARGB32, QImage::Format_ARGB32, 4},
        {"with a colour table", QImage::Format_Indexed8, QImage::Format_Indexed8, 1},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const QImage picture = patterned(kind.written);
        const QString path = folder.filePath(QStringLiteral("picture.png"));
        ASSERT_TRUE(png_file::write(picture, path));

        QImageReader reader(path, "PNG");
        const QImage read = reader.read();
        ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(read.format(), kind.read);
        EXPECT_EQ(read.colorTable(), picture.colorTable());
        EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32),
                  picture.convertToFormat(QImage::Format_ARGB32));

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(
            rowFilters(file.readAll(), picture.width() * kind.bytesPerPixel, picture.height()),
            std::vector<int>(picture.height(), 0));
    }
}

TEST(ArtPngFile, AFolderThatIsNotThereIsAFailure) {
    EXPECT_FALSE(png_file::write(patterned(QImage::Format_RGB32),
                                 QStringLiteral("/nonexistent/folder/picture.png")));
}
