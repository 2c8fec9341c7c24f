// Writes the C++ source of the player's built-in pictures (ui/embedded_pictures.h): for each
// resource path given with its PNG file, the picture's pixels in the form the window draws them.
// The pixels are written in this machine's byte order, for the player built on it.
//
//   wavelark_embed_pictures <output.cpp> <resource path>=<PNG file> ...
#include <QImageReader>
#include <QSaveFile>
#include <cstdio>

#include "ui/picture_for_drawing.h"

namespace {

// One picture's pixel array and its entry in the table.
struct Written {
    QByteArray array;
    QByteArray entry;
};

Written write(int index, const QString& path, const QImage& picture) {
    const QByteArray name = "kPixels" + QByteArray::number(index);
    QByteArray array = "alignas(16) const unsigned char " + name + "[] = {";
    const auto bytes = static_cast<qsizetype>(picture.bytesPerLine()) * picture.height();
    const uchar* const pixels = picture.constBits();
    for (qsizetype at = 0; at < bytes; ++at) {
        array += (at % 24 == 0 ? "\n    " : "") + QByteArray::number(pixels[at]) + ',';
    }
    array += "\n};\n";
    const QByteArray entry = "    {\"" + path.toUtf8() + "\", " +
                             QByteArray::number(picture.width()) + ", " +
                             QByteArray::number(picture.height()) + ", QImage::Format(" +
                             QByteArray::number(picture.format()) + "), " + name + "},\n";
    return {array, entry};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output.cpp> <resource path>=<PNG file> ...\n", argv[0]);
        return 2;
    }
    QByteArray arrays;
    QByteArray entries;
    for (int index = 2; index < argc; ++index) {
        const QString argument = QString::fromLocal8Bit(argv[index]);
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        QImageReader reader(argument.mid(equals + 1), "PNG");
        reader.setAutoDetectImageFormat(false);
        const QImage picture = forDrawing(reader.read());
        if (equals <= 0 || picture.isNull() || picture.depth() != 32) {
            std::fprintf(stderr, "cannot read %s: %s\n", argv[index],
                         qPrintable(reader.errorString()));
            return 1;
        }
        const Written written = write(index - 2, argument.left(equals), picture);
        arrays += written.array;
        entries += written.entry;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    const QByteArray source =
        "// Made by wavelark_embed_pictures from the player's PNG files: do not edit.\n"
        "#include \"ui/embedded_pictures.h\"\n\nnamespace {\n\n" +
        arrays + "\n}  // namespace\n\nconst embedded_pictures::Entry kEmbeddedPictures[] = {\n" +
        entries + "};\nconst std::size_t kEmbeddedPictureCount = " + QByteArray::number(argc - 2) +
        ";\n";
    if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size() || !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
