#pragma once

#include <QString>

// A tooltip that shows text as it is. Qt lays out a tooltip as rich text whenever it might be
// rich text, so a file name such as "<img src=...>" would show a picture read from disk; such a
// text is escaped into a paragraph that keeps its spaces. Any other text is left alone, so that
// a tray host that takes the tooltip as plain text shows it unchanged.
QString plainToolTip(const QString& text);
