#pragma once

#include <QImage>

// The picture that stands in the about box's fire, 251 x 103 times scale: the name and version in
// bold lettering with a line of credits, on pure black, the colour the fire shows through.
// 256 colours.
QImage paintAbout(int scale);
