#pragma once

#include <QAbstractButton>
#include <QColor>

// A rectangular button with raised lettering on a face framed by a band that shades from the
// frame colour at the edge to the face colour inward.
class FancyButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kFrameWidth = 6;

    FancyButton(const QString& caption, QColor face, QColor frame, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor face_;
    QColor frame_;
};
