#include "ui/skin_mask.h"

#include "ui/skin_region.h"

namespace {

QRegion maskFromPicture(const QImage& picture) {
    QRegion mask;
    if (picture.isNull()) {
        return mask;
    }
    const QRgb transparent = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < picture.height(); ++y) {
        // One rectangle per run of opaque pixels in the row; QRegion merges them.
        int runStart = -1;
        for (int x = 0; x <= picture.width(); ++x) {
            const bool opaque = x < picture.width() && picture.pixel(x, y) != transparent;
            if (opaque && runStart < 0) {
                runStart = x;
            } else if (!opaque && runStart >= 0) {
                mask += QRect(runStart, y, x - runStart, 1);
                runStart = -1;
            }
        }
    }
    return mask;
}

}  // namespace

QRegion regionOf(const std::vector<SkinRect>& rects) {
    QRegion region;
    for (const SkinRect& rect : rects) {
        region += QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
    return region;
}

QRegion skinMask(const SkinRegion& region, const std::function<QImage()>& picture) {
    return region.stored() ? regionOf(region.rects()) : maskFromPicture(picture());
}
