#pragma once

#include <QImage>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

#include "ui/scaled_picture.h"

// The about box's burning fire with a picture standing in the flames. Heat is seeded along the
// bottom row, rises and fades upward, and is coloured from black through red and yellow to white.
// The fire starts black and burns up from there. It burns in logical pixels: on a denser screen
// each of its pixels fills its square of device pixels whole, so it keeps its hard edges.
class FireWidget : public QWidget {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 217;
    static constexpr int kFrameMs = 20;

    // picture stands centred on the fire; its pure black pixels let the fire show through.
    FireWidget(const ScaledPicture& picture, QWidget* parent);

    // Where the picture's top-left corner stands on the fire.
    QPoint picturePosition() const;
    // Moves the fire on by one frame; the widget's timer does so every kFrameMs.
    void burn();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The heat climbs one row.
    void rise();

    QImage heat_;  // one byte of heat per pixel, coloured through the palette
    ScaledPicture picture_;
    QTimer timer_;
    QRandomGenerator random_;
};
