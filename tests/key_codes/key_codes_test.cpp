// Which command key a Qt key event stands for.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "ui/key_codes.h"
#include "ui/qt_key_codes.h"

namespace {

QKeyEvent keyEvent(int key, quint32 scanCode, const QString& text,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return QKeyEvent(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
}

}  // namespace

TEST(CommandKeyOf, MatchesTheTableByKeyWhateverTheModifiers) {
    const struct {
        int key;
        QString text;
        int expected;
    } cases[] = {
        {Qt::Key_Return, "\r", key_codes::kEnter},
        {Qt::Key_Enter, "\r", key_codes::kEnter},
        {Qt::Key_Escape, "", key_codes::kEscape},
        {Qt::Key_Space, " ", key_codes::kSpace},
        {Qt::Key_Delete, "", key_codes::kDelete},
        {Qt::Key_A, "a", key_codes::kA},
        {Qt::Key_Z, "Z", key_codes::kZ},
        {Qt::Key_F1, "", 0},
        {Qt::Key_Plus, "+", 0},
    };
    for (const auto& c : cases) {
        for (const auto modifiers : {Qt::KeyboardModifiers(Qt::NoModifier),
                                     Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::AltModifier),
                                     Qt::KeyboardModifiers(Qt::ControlModifier)}) {
            EXPECT_EQ(commandKeyOf(keyEvent(c.key, 0, c.text, modifiers)), c.expected) << c.key;
        }
    }
}

// The letter keys of a Russian layout print Cyrillic letters; the key at the place of A still adds.
TEST(CommandKeyOf, ANonLatinLetterStandsForTheLatinLetterAtItsPlace) {
    const struct {
        int key;
        quint32 scanCode;
        QString text;
        int expected;
    } cases[] = {
        {0x0424, 38, QString::fromUtf8("ф"), key_codes::kA},
        {0x042B, 39, QString::fromUtf8("ы"), key_codes::kS},
        {0x042F, 52, QString::fromUtf8("я"), key_codes::kZ},
        {0x0427, 53, QString::fromUtf8("ч"), key_codes::kX},
        {0x03A9, 55, QString::fromUtf8("ω"), key_codes::kV},
        {0x0424, 0, QString::fromUtf8("ф"), 0},  // no key code to place it by
        {Qt::Key_Comma, 58, ",", 0},             // a Latin layout's punctuation stays itself
        {Qt::Key_Semicolon, 38, ";", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(commandKeyOf(keyEvent(c.key, c.scanCode, c.text)), c.expected) << c.scanCode;
    }
}
