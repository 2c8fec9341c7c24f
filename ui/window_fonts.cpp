#include "ui/window_fonts.h"

#include <QStringList>

namespace window_fonts {

namespace {

QFont fontOf(const QStringList& families, int pixelHeight, bool bold = false) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

const QStringList& comicSans() {
    static const QStringList families = {QStringLiteral("Comic Sans MS"),
                                         QStringLiteral("Comic Neue")};
    return families;
}

const QStringList& tahoma() {
    static const QStringList families = {QStringLiteral("Tahoma"),
                                         QStringLiteral("Liberation Sans")};
    return families;
}

const QStringList& msSansSerif() {
    static const QStringList families = {QStringLiteral("MS Sans Serif"),
                                         QStringLiteral("Liberation Sans")};
    return families;
}

const QStringList& arial() {
    static const QStringList families = {QStringLiteral("Arial"),
                                         QStringLiteral("Liberation Sans")};
    return families;
}

}  // namespace

QFont playlist() {
    return fontOf(comicSans(), 9);
}

QFont title() {
    return fontOf(tahoma(), 9);
}

QFont clock() {
    return fontOf(tahoma(), 11, true);
}

QFont window() {
    return fontOf(msSansSerif(), 11);
}

QFont toTray() {
    return fontOf(arial(), 13, true);
}

QFont minimize() {
    return fontOf(arial(), 12, true);
}

QFont closeButton() {
    return fontOf(msSansSerif(), 13, true);
}

}  // namespace window_fonts
