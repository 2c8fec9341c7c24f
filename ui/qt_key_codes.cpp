#include "ui/qt_key_codes.h"

#include <QKeyEvent>
#include <array>
#include <utility>

#include "ui/key_codes.h"

namespace {

// The Latin letter of each letter key, by the key's X11 key code (the kernel's code + 8), as a
// standard layout prints them.
constexpr std::array<std::pair<quint32, char>, 26> kLetterKeys = {{
    {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'}, {28, 'T'}, {29, 'Y'}, {30, 'U'},
    {31, 'I'}, {32, 'O'}, {33, 'P'}, {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'},
    {42, 'G'}, {43, 'H'}, {44, 'J'}, {45, 'K'}, {46, 'L'}, {52, 'Z'}, {53, 'X'},
    {54, 'C'}, {55, 'V'}, {56, 'B'}, {57, 'N'}, {58, 'M'},
}};

bool isLatinLetter(int key) {
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

// On a layout whose letters are not Latin (Cyrillic, Greek, ...) a letter key still starts the
// command of the Latin letter at its place, as the key codes of the old platform did.
int latinLetterAtPlaceOf(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.size() != 1 || !text.front().isLetter() || text.front().unicode() < 0x80) {
        return 0;
    }
    for (const auto& [keyCode, letter] : kLetterKeys) {
        if (keyCode == event.nativeScanCode()) {
            return letter;
        }
    }
    return 0;
}

}  // namespace

int commandKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return key_codes::kEnter;
        case Qt::Key_Escape:
            return key_codes::kEscape;
        case Qt::Key_Space:
            return key_codes::kSpace;
        case Qt::Key_Delete:
            return key_codes::kDelete;
        default:
            // Qt's Latin letter keys carry the same codes as the key table.
            return isLatinLetter(key) ? key : latinLetterAtPlaceOf(event);
    }
}

bool isContextMenuKey(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Menu) {
        return true;
    }
    const Qt::KeyboardModifiers chords =
        event.modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return event.key() == Qt::Key_F10 && chords == Qt::ShiftModifier;
}
