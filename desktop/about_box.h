#pragma once

#include <QDialog>
#include <QMargins>

class FireWidget;
class QKeyEvent;

// The about box: the fire with the about picture standing in the flames. A fresh box is made for
// every opening, so the fire starts from black each time; it closes only through its own window
// close.
class AboutBox : public QDialog {
public:
    static constexpr int kWidth = 290;
    static constexpr int kHeight = 150;

    explicit AboutBox(QWidget* parent = nullptr);

    const FireWidget& fire() const { return *fire_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centreOnScreen();

    FireWidget* fire_;
    QMargins centredForFrame_;
};
