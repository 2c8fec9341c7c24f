#pragma once

#include <QAbstractButton>

// One of the small flat text buttons on the title strip: only its caption shows until the pointer
// is over it, when it rises; pressed, it sinks. These are the only controls with a hint.
class TitleButton : public QAbstractButton {
    Q_OBJECT

public:
    TitleButton(const QString& caption, const QString& hint, const QFont& font,
                QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovered_ = false;
};
