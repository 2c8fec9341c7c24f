// Draws the player's pictures (skin, button glyphs, icons, about picture) and the skin's stored
// outline into the folder given as its argument. The pictures the player shows are drawn at 1x
// and, for screens of twice the density, at 2x, from the same code: the 2x one is named in Qt's
// way, skin@2x.png beside skin.png.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "tools/art/about_painter.h"
#include "tools/art/glyph_painter.h"
#include "tools/art/icon_painter.h"
#include "tools/art/png_file.h"
#include "tools/art/skin_outline.h"
#include "tools/art/skin_painter.h"

namespace {

// The sizes of the desktop's icon, for its icon theme; 256 is also the 128 px icon at 2x.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

bool save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!png_file::write(image, path)) {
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
    bool ok = saveOutline(folder);
    for (const int scale : {1, 2}) {
        const auto named = [scale](const QString& name) {
            return scale == 1 ? name + QStringLiteral(".png") : name + QStringLiteral("@2x.png");
        };
        ok = ok && save(paintTrayIcon(scale), folder, named(QStringLiteral("tray_icon"))) &&
             save(paintAbout(scale), folder, named(QStringLiteral("about"))) &&
             save(paintSkin(scale), folder, named(QStringLiteral("skin")));
        for (const Glyph glyph : kGlyphs) {
            ok = ok && save(paintGlyph(glyph, scale), folder, named(glyphName(glyph)));
        }
    }
    for (const int size : kIconSizes) {
        ok = ok && save(paintIcon(size), folder, QStringLiteral("wavelark_%1.png").arg(size));
    }
    return ok ? 0 : 1;
}
