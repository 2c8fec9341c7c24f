#pragma once

#include <QImage>
#include <QString>

// Writes pictures as PNG files whose rows carry no filter. Qt's writer leaves the filter of each
// row to the PNG library, which takes Paeth for most rows of a painted picture; undoing it cost
// the player more than inflating the data, so that the 1x skin decodes in half the instructions
// unfiltered, from a file no larger. Pictures with a colour table keep it (with the alpha of each
// colour where any is not opaque), others are written as RGB, or as RGBA where they have alpha.
namespace png_file {
bool write(const QImage& picture, const QString& path);
}  // namespace png_file
