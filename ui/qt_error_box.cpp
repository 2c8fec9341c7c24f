#include "ui/qt_error_box.h"

#include <QMessageBox>

void QtErrorBox::show(const std::string& message) {
    // The message carries file names and the engine's texts: shown as they are, never as markup.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Wavelark"),
                    QString::fromStdString(message), QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
