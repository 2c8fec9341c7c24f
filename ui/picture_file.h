#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The art tool's pictures, read as the PNG files they are. Qt's own reader takes them; a reader
// left to find the format itself first loads every image format plugin Qt has to ask it.
namespace picture_file {

QImage read(const QString& path);
// The size its header gives, without decoding it.
QSize sizeOf(const QString& path);

}  // namespace picture_file
