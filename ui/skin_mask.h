#pragma once

#include <QImage>
#include <QRegion>

class SkinRegion;

// The window's shape: the stored outline's rectangles, or, when none is stored, every pixel of
// the picture that is not its transparent colour (the colour of its bottom-left pixel).
QRegion skinMask(const SkinRegion& region, const QImage& picture);
