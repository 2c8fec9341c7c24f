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

}  // namespace window_fonts
