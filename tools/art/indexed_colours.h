#pragma once

#include <QImage>
#include <QList>

// The picture with a colour table: the reserved entries come first and are taken only by pixels of
// exactly their colour; the rest of the table, up to `size` entries in all, holds the picture's
// most used colours, and every other pixel takes the nearest of them. A pixel under half opacity
// counts as fully transparent (0), any other as opaque.
QImage toIndexed(const QImage& picture, const QList<QRgb>& reserved, int size);
