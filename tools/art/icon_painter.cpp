#include "tools/art/icon_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "tools/art/indexed_colours.h"
#include "tools/art/palette.h"

namespace {

QPainterPath wavePath(double s) {
    // A wave whose last crest lifts into a wing: drawn in a 32-unit box, scaled to the icon.
    QPainterPath path;
    path.moveTo(6.0 * s, 18.0 * s);
    path.cubicTo(8.5 * s, 12.5 * s, 10.5 * s, 12.5 * s, 12.5 * s, 17.5 * s);
    path.cubicTo(14.5 * s, 22.5 * s, 16.5 * s, 22.5 * s, 18.5 * s, 16.0 * s);
    path.cubicTo(20.0 * s, 11.0 * s, 23.0 * s, 8.0 * s, 27.0 * s, 8.5 * s);
    return path;
}

}  // namespace

QImage paintIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size / 32.0;
    const QPointF centre(16.0 * s, 16.0 * s);

    QLinearGradient rim(0, 0, 0, size);
    rim.setColorAt(0.0, palette::kMetalLight.lighter(108));
    rim.setColorAt(1.0, palette::kMetalDark.darker(130));
    painter.setPen(QPen(palette::kEdgeDark, 1.0 * s));
    painter.setBrush(rim);
    painter.drawEllipse(centre, 15.0 * s, 15.0 * s);

    QRadialGradient disc(QPointF(13.0 * s, 10.0 * s), 18.0 * s);
    disc.setColorAt(0.0, palette::kViolet.lighter(160));
    disc.setColorAt(0.6, palette::kViolet);
    disc.setColorAt(1.0, palette::kWellBottom);
    painter.setPen(QPen(palette::kEdgeDark, 0.8 * s));
    painter.setBrush(disc);
    painter.drawEllipse(centre, 12.0 * s, 12.0 * s);

    const QPainterPath wave = wavePath(s);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x9A, 0x70, 0xE8, 150), 4.2 * s, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(wave);
    painter.setPen(QPen(palette::kGlow, 2.4 * s, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(wave);

    // The lark's head at the wing's tip.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(27.0 * s, 8.5 * s), 1.7 * s, 1.7 * s);
    return image;
}

QImage paintTrayIcon(int scale) {
    constexpr QRgb kTransparent = 0;
    return toIndexed(paintIcon(32 * scale), {kTransparent}, 1 + 16);
}
