#pragma once

#include <QWidget>

// The outline that follows the pointer while the window is dragged by its skin: a frameless,
// click-through frame of the window's size in colours that stand out on any background.
class DragOutline : public QWidget {
    Q_OBJECT

public:
    static constexpr int kThickness = 3;

    explicit DragOutline(QWidget* parent = nullptr);

    void showAt(const QRect& screenRect);

protected:
    void paintEvent(QPaintEvent* event) override;
};
