#pragma once

#include <QImage>

// The picture in 256 colours: pure black keeps its own entry (it is the colour the about box's
// fire shows through), the other 255 are the picture's most used colours, and every pixel takes
// the nearest of them.
QImage toIndexed256(const QImage& picture);
