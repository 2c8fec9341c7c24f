#include "ui/accessibility/assisted_tab_order.h"

#include <QAbstractButton>
#include <QKeyEvent>

AssistedTabOrder::AssistedTabOrder(QList<QAbstractButton*> buttons, QObject* parent)
    : QObject(parent), buttons_(std::move(buttons)) {
    for (QAbstractButton* button : buttons_) {
        button->installEventFilter(this);
    }
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
}

AssistedTabOrder::~AssistedTabOrder() {
    QAccessible::removeActivationObserver(this);
}

// Puts the buttons in the Tab order while an assistive technology is active, and out of it again.
void AssistedTabOrder::accessibilityActiveChanged(bool active) {
    for (QAbstractButton* button : buttons_) {
        button->setFocusPolicy(active ? Qt::TabFocus : Qt::NoFocus);
    }
}

// Presses the focused button on Enter, as Space does by the button's own keys.
bool AssistedTabOrder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if ((key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) || key.isAutoRepeat() ||
        key.modifiers() & ~Qt::KeypadModifier) {
        return false;
    }
    static_cast<QAbstractButton*>(watched)->click();
    return true;
}
