#pragma once

#include <QAbstractSlider>
#include <QColor>
#include <functional>
#include <set>

struct SliderUnit;

// One of the window's sliders: a black track in a body of its own colour with a 3-D border, and a
// black thumb carrying a notch. A vertical slider has its maximum at the top. The slider moves its
// value on its own keys and mouse; it reports presses, releases and the command keys on release.
class SkinSlider : public QAbstractSlider {
    Q_OBJECT

public:
    static constexpr int kTrackWidth = 10;
    static constexpr int kThumbLength = 20;
    static constexpr int kNotchLength = 5;

    SkinSlider(Qt::Orientation orientation, QColor body, QColor notch, QWidget* parent = nullptr);

    std::function<void()> onPressed;
    std::function<void()> onReleased;
    // A key released on the slider, as a command-key code; auto-repeated releases are left out,
    // and so is the release of a key whose key-down went elsewhere (a menu or dialog that the key
    // closed, or a control that had the focus then).
    std::function<void(int key)> onKeyUp;
    // The context-menu key was pressed on the slider (the Menu key, or Shift+F10).
    std::function<void()> onContextMenuKey;
    // What a screen reader says for a value of the slider; the bare number when not set.
    std::function<QString(int value, int maximum)> valueText;
    // The unit a screen reader is given the value in; the slider's own when not set.
    const SliderUnit* accessibleUnit = nullptr;

    // Moves the thumb to value, for the player's own once-a-second updates, without telling an
    // assistive technology: a listener on the slider would hear the value every second. The
    // thumb then stands at sliderPosition(), which every reading of the slider goes by.
    void follow(int value);

    // Where the thumb lies, in the slider's own coordinates.
    QRect thumbRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The wheel is not one of the slider's ways of moving: it would move the position slider
    // without the press and release that seek.
    void wheelEvent(QWheelEvent* event) override;

private:
    // Along the track: the pixel at which the thumb starts for value, and the reverse.
    int offsetOf(int value) const;
    int valueAt(int offset) const;
    int alongOf(const QPoint& point) const;
    int travel() const;

    QColor body_;
    QColor notch_;
    int grabOffset_ = -1;  // where in the thumb the pointer holds it; -1 while not dragging
    // The command keys pressed while the slider had the focus and not yet released.
    std::set<int> keysDown_;
};
