#pragma once

#include "playlist/file_dialogs.h"

class QWidget;

// The file dialogs of the desktop, modal over the main window. File names stay bytes on the
// player's side, also those that are not valid UTF-8; the dialog shows them as text.
class QtFileDialogs : public FileDialogs {
public:
    void setParent(QWidget* parent) { parent_ = parent; }

    std::vector<std::string> run(FileDialog& dialog) override;

private:
    QWidget* parent_ = nullptr;
};
