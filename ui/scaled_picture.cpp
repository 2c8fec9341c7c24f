#include "ui/scaled_picture.h"

#include <QPainter>

namespace {

// The picture in the form the raster painter draws fastest.
QImage forDrawing(const QImage& picture, qreal ratio) {
    QImage image = picture.convertToFormat(
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace

ScaledPicture ScaledPicture::load(const QString& path) {
    QString doubled = path;
    doubled.insert(doubled.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
    return ScaledPicture(QImage(path), QImage(doubled));
}

ScaledPicture::ScaledPicture(const QImage& normal, const QImage& doubled)
    : normal_(forDrawing(normal, 1.0)), doubled_(forDrawing(doubled, 2.0)) {}

const QImage& ScaledPicture::atRatio(qreal ratio) const {
    return ratio > 1.0 ? doubled_ : normal_;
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
