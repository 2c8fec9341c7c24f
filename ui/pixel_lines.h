#pragma once

class QColor;
class QPainter;
class QRect;

// Lines one pixel wide along whole pixels, painted as filled rectangles: on a screen of twice the
// density each covers its pixels' squares of device pixels exactly, where a drawn line of pen
// width 1 would land a device pixel off and spill onto its neighbours.
namespace pixel_lines {

// 3-D edges just inside r: topLeft along the top and left, then bottomRight along the bottom and
// right; drawn last, bottomRight takes the bottom-left and top-right corners.
void drawEdges(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight);

// A dotted frame just inside r: a dot on every third pixel along it.
void drawDottedFrame(QPainter& painter, const QRect& r, const QColor& colour);

}  // namespace pixel_lines
