#include "desktop/about_box.h"

#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <QWindow>

#include "desktop/about_words.h"
#include "desktop/fire_widget.h"
#include "ui/scaled_picture.h"
#include "ui/window_placement.h"

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      fire_(new FireWidget(ScaledPicture::load(QStringLiteral(":/assets/about.png")), this)) {
    setWindowTitle(QStringLiteral("About"));
    // The box shows its words only in the picture; a screen reader reads them here.
    setAccessibleDescription(QString::fromUtf8(about_words::kNameAndVersion) + u'\n' +
                             QString::fromUtf8(about_words::kCredits));
    setModal(true);
    setFixedSize(kWidth, kHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(139, 160, 197));
    setPalette(colours);
    setAutoFillBackground(true);
    // The fire is larger than the box: the box shows its columns 16 to 305 and rows 40 to 189.
    fire_->move(-16, -40);

    if (window_placement::byThePlayer()) {
        winId();
        windowHandle()->installEventFilter(this);
        centreOnScreen();
    }
}

void AboutBox::centreOnScreen() {
    centredForFrame_ = windowHandle()->frameMargins();
    const QSize outer = size().grownBy(centredForFrame_);
    const QRect area = screen()->geometry();
    // The box's own geometry, without the frame: the frame's corner is where move() would mean
    // the client's before the frame is known, and the frame's after.
    const QPoint frameCorner(area.x() + (area.width() - outer.width()) / 2,
                             area.y() + (area.height() - outer.height()) / 2);
    setGeometry(
        QRect(frameCorner + QPoint(centredForFrame_.left(), centredForFrame_.top()), size()));
}

// The window manager frames the box only once it is shown, so the box is centred again with the
// frame it has when it first comes into sight.
bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->frameMargins() != centredForFrame_) {
        centreOnScreen();
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    // The box has no buttons: Escape, which would reject a dialog, leaves it open.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
