#pragma once

#include <QImage>
#include <QString>

// The five transport glyphs, left to right as the window shows them.
enum class Glyph { Prev, Play, Next, Pause, Stop };

inline constexpr Glyph kGlyphs[] = {Glyph::Prev, Glyph::Play, Glyph::Next, Glyph::Pause,
                                    Glyph::Stop};

// The name of the glyph's picture, without the scale or the extension.
QString glyphName(Glyph glyph);

// One button face, 25 x 25 times scale: a metal cap with its symbol pressed into it, on the colour
// of the dark panel the buttons sit in.
QImage paintGlyph(Glyph glyph, int scale);
