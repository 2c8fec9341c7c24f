#include "ui/scaled_picture.h"

#include <QPainter>

#include "ui/embedded_pictures.h"
#include "ui/picture_file.h"
#include "ui/picture_for_drawing.h"

ScaledPicture ScaledPicture::load(const QString& path) {
    QString doubled = path;
    doubled.insert(doubled.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
    auto pictures = std::make_shared<Pictures>();
    pictures->normalPath = path;
    pictures->doubledPath = doubled;
    // A built-in picture, or the header alone, gives the size: nothing is decoded before it is
    // drawn.
    pictures->normal = embedded_pictures::find(path);
    pictures->size =
        pictures->normal.isNull() ? picture_file::sizeOf(path) : pictures->normal.size();
    return ScaledPicture(std::move(pictures));
}

ScaledPicture ScaledPicture::preparedWith(Preparation prepare) const {
    auto pictures = std::make_shared<Pictures>();
    pictures->normalPath = pictures_->normalPath;
    pictures->doubledPath = pictures_->doubledPath;
    pictures->prepare = prepare;
    pictures->size = pictures_->size;
    return ScaledPicture(std::move(pictures));
}

ScaledPicture::ScaledPicture(std::shared_ptr<Pictures> pictures) : pictures_(std::move(pictures)) {}

const QImage& ScaledPicture::atRatio(qreal ratio) const {
    const bool isDoubled = ratio > 1.0;
    QImage& image = isDoubled ? pictures_->doubled : pictures_->normal;
    if (image.isNull()) {
        QImage decoded =
            picture_file::read(isDoubled ? pictures_->doubledPath : pictures_->normalPath);
        if (pictures_->prepare != nullptr) {
            decoded = pictures_->prepare(decoded);
        }
        image = forDrawing(decoded);
        image.setDevicePixelRatio(isDoubled ? 2.0 : 1.0);
    }
    return image;
}

void ScaledPicture::draw(QPainter& painter, const QPoint& at) const {
    // How many device pixels each logical pixel spans here: the device pixel ratio of the screen
    // or of the picture drawn on, times any scaling of the painter.
    const qreal ratio = painter.deviceTransform().m11();
    const QImage& image = atRatio(ratio);
    // At the ratio a picture was drawn for, its pixels land one on one; between the two it is
    // scaled down, smoothly.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != image.devicePixelRatio());
    painter.drawImage(QRect(at, size()), image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}
