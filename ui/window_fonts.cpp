#include "ui/window_fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

namespace window_fonts {

namespace {

// The families from the first installed one on. Qt asks fontconfig for look-alikes of a missing
// family first in the list, a sort of every font on the system that costs more than loading a
// font, although the family after it is there.
QStringList fromFirstInstalled(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    const auto first = std::find_if(families.begin(), families.end(), [&](const QString& family) {
        return installed.contains(family, Qt::CaseInsensitive);
    });
    return first == families.end() ? families : QStringList(first, families.end());
}

QFont fontOf(const QStringList& families, int pixelHeight, bool bold = false) {
    QFont font;
    font.setFamilies(fromFirstInstalled(families));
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
