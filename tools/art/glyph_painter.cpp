#include "tools/art/glyph_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "tools/art/palette.h"

namespace {

constexpr int kSize = 25;

QPainterPath chevron(double tipX, bool pointsRight) {
    const double back = pointsRight ? tipX - 4.5 : tipX + 4.5;
    QPainterPath path;
    path.moveTo(back, 7.5);
    path.lineTo(tipX, 12.5);
    path.lineTo(back, 17.5);
    return path;
}

// The symbol as a path to stroke (chevrons) or to fill (bars, square).
QPainterPath symbolOf(Glyph glyph, bool& stroked) {
    QPainterPath path;
    stroked = true;
    switch (glyph) {
        case Glyph::Prev:
            path.addPath(chevron(7.5, false));
            path.addPath(chevron(12.5, false));
            break;
        case Glyph::Play:
            path.addPath(chevron(15.0, true));
            break;
        case Glyph::Next:
            path.addPath(chevron(12.5, true));
            path.addPath(chevron(17.5, true));
            break;
        case Glyph::Pause:
            stroked = false;
            path.addRoundedRect(QRectF(8.0, 7.5, 3.4, 10.0), 0.8, 0.8);
            path.addRoundedRect(QRectF(13.6, 7.5, 3.4, 10.0), 0.8, 0.8);
            break;
        case Glyph::Stop:
            stroked = false;
            path.addRoundedRect(QRectF(8.0, 8.0, 9.0, 9.0), 1.2, 1.2);
            break;
    }
    return path;
}

void drawSymbol(QPainter& painter, const QPainterPath& path, bool stroked, const QColor& colour) {
    if (stroked) {
        painter.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
    }
    painter.drawPath(path);
}

}  // namespace

QString glyphName(Glyph glyph) {
    switch (glyph) {
        case Glyph::Prev:
            return QStringLiteral("glyph_prev");
        case Glyph::Play:
            return QStringLiteral("glyph_play");
        case Glyph::Next:
            return QStringLiteral("glyph_next");
        case Glyph::Pause:
            return QStringLiteral("glyph_pause");
        case Glyph::Stop:
            return QStringLiteral("glyph_stop");
    }
    return {};
}

QImage paintGlyph(Glyph glyph, int scale) {
    QImage image(kSize * scale, kSize * scale, QImage::Format_RGB32);
    image.fill(palette::kWellBottom);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);

    const QRectF cap(0.5, 0.5, kSize - 1.0, kSize - 1.0);
    QLinearGradient face(0, 0, 0, kSize);
    face.setColorAt(0.0, QColor(0xEE, 0xEE, 0xF8));
    face.setColorAt(0.5, palette::kLilac);
    face.setColorAt(1.0, palette::kMetalDark);
    painter.setPen(QPen(palette::kEdgeDark, 1.0));
    painter.setBrush(face);
    painter.drawRoundedRect(cap, 5.0, 5.0);
    painter.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(cap.adjusted(1.0, 1.0, -1.0, -1.0), 4.0, 4.0);

    bool stroked = false;
    const QPainterPath symbol = symbolOf(glyph, stroked);
    drawSymbol(painter, symbol.translated(0.0, 0.9), stroked, QColor(255, 255, 255, 190));
    drawSymbol(painter, symbol, stroked, palette::kViolet);
    return image.convertToFormat(QImage::Format_RGB888);
}
