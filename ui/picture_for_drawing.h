#pragma once

#include <QImage>

// The picture in the form the raster painter draws fastest: premultiplied where it has alpha,
// 32-bit RGB where it has none.
QImage forDrawing(const QImage& picture);
