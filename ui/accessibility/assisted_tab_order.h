#pragma once

#include <QAccessible>
#include <QList>
#include <QObject>

class QAbstractButton;

// The skin's buttons take no focus, so that the playlist keeps it while the mouse is used. While
// an assistive technology is active, a keyboard is the user's only way to them: they then join
// the Tab order (never the mouse's focus) and Space or Enter presses the focused one.
class AssistedTabOrder : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT

public:
    AssistedTabOrder(QList<QAbstractButton*> buttons, QObject* parent);
    ~AssistedTabOrder() override;

    void accessibilityActiveChanged(bool active) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QAbstractButton*> buttons_;
};
