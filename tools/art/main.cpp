// Draws the player's pictures (skin, button glyphs, icons, about picture) and the skin's stored
// outline into the folder given as its argument.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "tools/art/about_painter.h"
#include "tools/art/glyph_painter.h"
#include "tools/art/icon_painter.h"
#include "tools/art/skin_outline.h"
#include "tools/art/skin_painter.h"

namespace {

bool save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool saveOutline(const QDir& folder) {
    const std::string bytes = SkinRegion::encode(skinOutline());
    QFile file(folder.filePath(QStringLiteral("skin_region.dat")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool ok = save(paintTrayIcon(), folder, QStringLiteral("tray_icon.png")) &&
              save(paintIcon(128), folder, QStringLiteral("wavelark_128.png")) &&
              save(paintAbout(), folder, QStringLiteral("about.png")) &&
              save(paintSkin(), folder, QStringLiteral("skin.png")) && saveOutline(folder);
    for (const Glyph glyph : kGlyphs) {
        ok = ok && save(paintGlyph(glyph), folder, glyphFileName(glyph));
    }
    return ok ? 0 : 1;
}
