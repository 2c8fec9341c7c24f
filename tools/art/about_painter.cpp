#include "tools/art/about_painter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "desktop/about_words.h"
#include "tools/art/indexed_colours.h"
#include "tools/art/palette.h"

namespace {

constexpr int kWidth = 251;
constexpr int kHeight = 103;

QFont letteringFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QPainterPath centredText(const QString& text, const QFont& font, double baseline) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    path.translate((kWidth - bounds.width()) / 2.0 - bounds.left(), baseline);
    return path;
}

}  // namespace

QImage paintAbout(int scale) {
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);

    const QPainterPath name =
        centredText(QString::fromUtf8(about_words::kNameAndVersion), letteringFont(38, true), 56);
    QLinearGradient face(0, 20, 0, 60);
    face.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    face.setColorAt(0.45, palette::kLilac);
    face.setColorAt(1.0, QColor(0x7A, 0x5C, 0xC8));
    painter.setPen(QPen(palette::kViolet, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(name);
    painter.setPen(QPen(palette::kGlow, 1.0));
    painter.setBrush(face);
    painter.drawPath(name);

    const QPainterPath credits =
        centredText(QString::fromUtf8(about_words::kCredits), letteringFont(12, true), 84);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kLilac);
    painter.drawPath(credits);
    painter.end();
    // Pure black keeps its own entry: it is the colour the about box's fire shows through.
    return toIndexed(image, {qRgb(0, 0, 0)}, 256);
}
