#include "ui/picture_file.h"

#include <QImageReader>

namespace picture_file {

namespace {

// A reader of the PNG at path that tries no other format.
class PngReader : public QImageReader {
public:
    explicit PngReader(const QString& path) : QImageReader(path, "PNG") {
        setAutoDetectImageFormat(false);
    }
};

}  // namespace

QImage read(const QString& path) {
    return PngReader(path).read();
}

QSize sizeOf(const QString& path) {
    return PngReader(path).size();
}

}  // namespace picture_file
