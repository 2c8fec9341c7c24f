#pragma once

#include <QColor>

// The colours of the skin, shared by every picture the tool draws.
namespace palette {
inline const QColor kMetalLight{0xD6, 0xD6, 0xEA};
inline const QColor kMetalDark{0x8C, 0x8C, 0xB6};
inline const QColor kEdgeDark{0x24, 0x1A, 0x3C};
inline const QColor kWellTop{0x07, 0x05, 0x0E};
inline const QColor kWellBottom{0x16, 0x0E, 0x2A};
inline const QColor kViolet{0x3E, 0x28, 0x68};
inline const QColor kVioletDeep{0x43, 0x24, 0x66};
inline const QColor kLilac{0xB8, 0xB8, 0xDC};
inline const QColor kLilacFrame{0x80, 0x80, 0xC0};
inline const QColor kGlow{0xE8, 0xDC, 0xFF};
// Outside the outline: the skin's transparent colour, read from its bottom-left pixel.
inline const QColor kTransparent{0xFF, 0x00, 0xFF};
}  // namespace palette
