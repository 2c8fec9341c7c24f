#pragma once

#include "ui/error_box.h"

class QWidget;

// The standard error box as a Qt message box.
class QtErrorBox : public ErrorBox {
public:
    void show(const std::string& message) override;
    void setParent(QWidget* parent) { parent_ = parent; }

private:
    QWidget* parent_ = nullptr;
};
