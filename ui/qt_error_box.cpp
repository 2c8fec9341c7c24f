#include "ui/qt_error_box.h"

#include <QMessageBox>

void QtErrorBox::show(const std::string& message) {
    QMessageBox::critical(parent_, QStringLiteral("Wavelark"), QString::fromStdString(message),
                          QMessageBox::Ok);
}
