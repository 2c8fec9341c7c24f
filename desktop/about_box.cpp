#include "desktop/about_box.h"

#include <QImage>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <QWindow>

#include "desktop/fire_widget.h"

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      fire_(new FireWidget(QImage(QStringLiteral(":/assets/about.png")), this)) {
    setWindowTitle(QStringLiteral("About"));
    setModal(true);
    setFixedSize(kWidth, kHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(139, 160, 197));
    setPalette(colours);
    setAutoFillBackground(true);
    // The fire is larger than the box: the box shows its columns 16 to 305 and rows 40 to 189.
    fire_->move(-16, -40);

    centreOnScreen();
}

void AboutBox::centreOnScreen() {
    // The frame counts, as far as the window system tells it before the box is shown.
    winId();
    const QSize outer = size().grownBy(windowHandle()->frameMargins());
    const QRect area = screen()->geometry();
    move(area.x() + (area.width() - outer.width()) / 2,
         area.y() + (area.height() - outer.height()) / 2);
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    // The box has no buttons: Escape, which would reject a dialog, leaves it open.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
