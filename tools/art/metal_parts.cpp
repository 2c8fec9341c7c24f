#include "tools/art/metal_parts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "tools/art/palette.h"

namespace metal_parts {

void drawWell(QPainter& painter, const QPainterPath& shape) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawPath(shape.translated(1.0, 1.0));
    painter.setBrush(QColor(palette::kEdgeDark.red(), palette::kEdgeDark.green(),
                            palette::kEdgeDark.blue(), 200));
    painter.drawPath(shape.translated(-1.0, -1.0));
    const QRectF bounds = shape.boundingRect();
    QLinearGradient floor(bounds.topLeft(), bounds.bottomLeft());
    floor.setColorAt(0.0, palette::kWellTop);
    floor.setColorAt(1.0, palette::kWellBottom);
    painter.setBrush(floor);
    painter.drawPath(shape);
    // A faint glassy sheen along the top of the floor.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x90, 0x78, 0xD0, 60), 1.0));
    painter.drawPath(shape.translated(0.0, 1.0).intersected(shape));
    painter.restore();
}

void engrave(QPainter& painter, const QPointF& baseline, const QString& text, const QFont& font) {
    QPainterPath path;
    path.addText(baseline, font, text);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawPath(path.translated(0.7, 0.8));
    painter.setBrush(QColor(palette::kEdgeDark.red(), palette::kEdgeDark.green(),
                            palette::kEdgeDark.blue(), 210));
    painter.drawPath(path);
    painter.restore();
}

void drawScrew(QPainter& painter, const QPointF& centre, double angleDegrees) {
    painter.save();
    painter.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre + QPointF(0.5, 0.6), 3.4, 3.4);
    QRadialGradient head(centre - QPointF(1.2, 1.2), 4.5);
    head.setColorAt(0.0, QColor(0xF4, 0xF4, 0xFC));
    head.setColorAt(1.0, palette::kMetalDark.darker(115));
    painter.setPen(QPen(palette::kEdgeDark, 0.8));
    painter.setBrush(head);
    painter.drawEllipse(centre, 3.4, 3.4);
    painter.translate(centre);
    painter.rotate(angleDegrees);
    painter.setPen(QPen(palette::kEdgeDark, 1.1, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(-2.3, 0.0), QPointF(2.3, 0.0));
    painter.restore();
}

void drawSlot(QPainter& painter, const QRectF& slot) {
    QPainterPath path;
    path.addRoundedRect(slot, slot.height() / 2.0, slot.height() / 2.0);
    drawWell(painter, path);
}

QFont skinFont(int pixelSize, bool bold, bool italic) {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace metal_parts
