#pragma once

#include <QImage>

// The skin picture, 415 x 348 times scale in 24-bit colour: bevelled lilac metal in the shape of
// the outline, with dark display wells behind the playlist, the title strip, the clock and the
// sliders. Outside the outline it holds the transparent colour.
QImage paintSkin(int scale);
