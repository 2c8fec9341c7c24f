#pragma once

#include <QImage>
#include <QString>
#include <cstddef>

// The pictures of the window's first paint, built into the player as pixels ready to draw: the
// build makes them from the PNG files of the same resource paths (tools/embed_pictures), which
// stay in the resources for every other use. Decoding the 1x skin from its PNG was a tenth of the
// work of a start, before the first paint could show it.
namespace embedded_pictures {

// The picture of the resource at path, sharing the built-in pixels (nothing is copied), or a
// null image where that picture is not built in.
QImage find(const QString& path);

// One built-in picture, as the generated table lists it.
struct Entry {
    const char* path;
    int width;
    int height;
    QImage::Format format;
    const unsigned char* pixels;
};

}  // namespace embedded_pictures

// The table the build generates.
extern const embedded_pictures::Entry kEmbeddedPictures[];
extern const std::size_t kEmbeddedPictureCount;
