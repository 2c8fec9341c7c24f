#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QString>

class QPainter;

// The pieces the skin is built of, drawn onto its metal.
namespace metal_parts {

// A recess in the metal: a dark lip above and left, a light one below and right, a dark floor.
void drawWell(QPainter& painter, const QPainterPath& shape);
// Lettering pressed into the metal.
void engrave(QPainter& painter, const QPointF& baseline, const QString& text, const QFont& font);
// A slotted screw head.
void drawScrew(QPainter& painter, const QPointF& centre, double angleDegrees);
// A slot cut through the metal, as in a speaker grille.
void drawSlot(QPainter& painter, const QRectF& slot);

QFont skinFont(int pixelSize, bool bold, bool italic = false);

}  // namespace metal_parts
