#include "tools/art/skin_outline.h"

const std::vector<SkinRect>& skinOutline() {
    static const std::vector<SkinRect> rects = {
        {210, 2, 395, 3},    {209, 3, 397, 5},    {209, 5, 398, 12},    {208, 12, 398, 14},
        {206, 14, 398, 15},  {13, 15, 398, 16},   {11, 16, 398, 18},    {10, 18, 398, 74},
        {10, 74, 400, 75},   {10, 75, 401, 106},  {10, 106, 400, 107},  {10, 107, 398, 108},
        {10, 108, 397, 158}, {10, 158, 398, 159}, {10, 159, 410, 160},  {10, 160, 412, 162},
        {10, 162, 413, 248}, {9, 248, 413, 249},  {8, 249, 413, 250},   {7, 250, 413, 251},
        {4, 251, 413, 252},  {2, 252, 413, 254},  {1, 254, 413, 322},   {2, 322, 413, 324},
        {4, 324, 413, 325},  {7, 325, 413, 326},  {9, 326, 413, 328},   {10, 328, 413, 344},
        {11, 344, 412, 346}, {13, 346, 25, 347},  {370, 346, 410, 347},
    };
    return rects;
}

QRegion regionOf(const std::vector<SkinRect>& rects) {
    QRegion region;
    for (const SkinRect& rect : rects) {
        region += QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
    return region;
}
