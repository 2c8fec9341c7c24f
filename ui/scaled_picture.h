#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

// A picture the art tool draws at 1x and at 2x, for screens of twice the density. It stands at its
// 1x size in logical pixels; drawn, it takes the size that fits the device pixels it lands on:
// the 1x picture at a device pixel ratio of 1, the 2x picture above it, scaled down between the
// two, never the 1x picture stretched up.
class ScaledPicture {
public:
    // The picture at path (":/assets/skin.png") and its 2x beside it (":/assets/skin@2x.png").
    static ScaledPicture load(const QString& path);

    ScaledPicture(const QImage& normal, const QImage& doubled);

    QSize size() const { return normal_.size(); }
    const QImage& normal() const { return normal_; }
    const QImage& doubled() const { return doubled_; }

    void draw(QPainter& painter, const QPoint& at) const;

private:
    // The picture for ratio device pixels to a logical one, with its own ratio set.
    const QImage& atRatio(qreal ratio) const;

    QImage normal_;
    QImage doubled_;
};
