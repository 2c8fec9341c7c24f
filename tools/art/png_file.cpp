#include "tools/art/png_file.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <array>
#include <cstdint>

namespace png_file {

namespace {

// The CRC-32 every chunk ends with: ISO 3309, reflected, polynomial 0xEDB88320.
std::uint32_t crcOf(const QByteArray& bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < entries.size(); ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

void appendNumber(QByteArray& out, std::uint32_t number) {
    char bytes[4];
    qToBigEndian(number, bytes);
    out.append(bytes, 4);
}

void appendChunk(QByteArray& out, const char* type, const QByteArray& data) {
    appendNumber(out, static_cast<std::uint32_t>(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    out += typed;
    appendNumber(out, crcOf(typed));
}

// The colour type of the header, and the picture in a format whose rows hold the file's bytes.
struct Rows {
    char colourType;
    QImage picture;
};

Rows rowsOf(const QImage& picture) {
    if (picture.format() == QImage::Format_Indexed8) {
        return {3, picture};
    }
    if (picture.hasAlphaChannel()) {
        return {6, picture.convertToFormat(QImage::Format_RGBA8888)};
    }
    return {2, picture.convertToFormat(QImage::Format_RGB888)};
}

void appendPalette(QByteArray& out, const QList<QRgb>& colours) {
    QByteArray palette;
    QByteArray alphas;
    for (const QRgb colour : colours) {
        palette += static_cast<char>(qRed(colour));
        palette += static_cast<char>(qGreen(colour));
        palette += static_cast<char>(qBlue(colour));
        alphas += static_cast<char>(qAlpha(colour));
    }
    appendChunk(out, "PLTE", palette);
    // Only up to the last colour that is not opaque: the rest are opaque by default.
    while (!alphas.isEmpty() && static_cast<std::uint8_t>(alphas.back()) == 0xFF) {
        alphas.chop(1);
    }
    if (!alphas.isEmpty()) {
        appendChunk(out, "tRNS", alphas);
    }
}

}  // namespace

bool write(const QImage& picture, const QString& path) {
    const Rows rows = rowsOf(picture);
    const QImage& image = rows.picture;
    QByteArray header;
    appendNumber(header, static_cast<std::uint32_t>(image.width()));
    appendNumber(header, static_cast<std::uint32_t>(image.height()));
    // Eight bits a sample, deflate, the adaptive filter method, no interlace.
    header += QByteArray::fromRawData("\x08", 1) + rows.colourType + QByteArray(3, '\0');

    const auto rowBytes = static_cast<qsizetype>(image.width()) * (image.depth() / 8);
    QByteArray data;
    data.reserve((rowBytes + 1) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        data += '\0';  // filter type None
        data.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    }

    QByteArray file("\x89PNG\r\n\x1a\n");
    appendChunk(file, "IHDR", header);
    if (rows.colourType == 3) {
        appendPalette(file, image.colorTable());
    }
    // qCompress puts the length in front of a zlib stream, which is what the data chunk holds.
    appendChunk(file, "IDAT", qCompress(data, 9).sliced(4));
    appendChunk(file, "IEND", {});

    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(file) == file.size();
}

}  // namespace png_file
