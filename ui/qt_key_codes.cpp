#include "ui/qt_key_codes.h"

#include <QKeyEvent>

#include "ui/key_codes.h"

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
            // Qt's letter keys carry the same codes as the key table.
            return key >= Qt::Key_A && key <= Qt::Key_Z ? key : 0;
    }
}
