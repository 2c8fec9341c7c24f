#pragma once

#include <QImage>
#include <QRegion>
#include <functional>

#include <vector>

class SkinRegion;
struct SkinRect;

// The area the rectangles cover (right and bottom exclusive).
QRegion regionOf(const std::vector<SkinRect>& rects);

// The window's shape: the stored outline's rectangles, or, when none is stored, every pixel of
// the picture that is not its transparent colour (the colour of its bottom-left pixel). The
// picture is asked for only then.
QRegion skinMask(const SkinRegion& region, const std::function<QImage()>& picture);
