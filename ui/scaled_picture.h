#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <memory>

class QPainter;

// A picture the art tool draws at 1x and at 2x, for screens of twice the density. It stands at its
// 1x size in logical pixels; drawn, it takes the size that fits the device pixels it lands on:
// the 1x picture at a device pixel ratio of 1, the 2x picture above it, scaled down between the
// two, never the 1x picture stretched up. Each of the two is decoded when it is first drawn: a
// screen of one density never pays for the other's pixels. Copies share what has been decoded.
// A 1x picture built into the player (ui/embedded_pictures.h) is drawn from there, unless it is
// prepared.
class ScaledPicture {
public:
    // What is done to each decoded picture before it is drawn.
    using Preparation = QImage (*)(const QImage&);

    // The picture at path (":/assets/skin.png") and its 2x beside it (":/assets/skin@2x.png").
    static ScaledPicture load(const QString& path);

    // The same pictures, each passed through prepare when it is decoded.
    ScaledPicture preparedWith(Preparation prepare) const;

    QSize size() const { return pictures_->size; }
    const QImage& normal() const { return atRatio(1.0); }

    void draw(QPainter& painter, const QPoint& at) const;

private:
    struct Pictures {
        QString normalPath;
        QString doubledPath;
        Preparation prepare = nullptr;
        QSize size;
        QImage normal;
        QImage doubled;
    };

    explicit ScaledPicture(std::shared_ptr<Pictures> pictures);

    // The picture for ratio device pixels to a logical one, with its own ratio set.
    const QImage& atRatio(qreal ratio) const;

    std::shared_ptr<Pictures> pictures_;
};
