#pragma once

#include "playlist/file_dialogs.h"

class QWidget;

// The file dialogs of the desktop, modal over the main window. File names stay bytes on the
// player's side; the dialog shows them as the file system's names.
class QtFileDialogs : public FileDialogs {
public:
    void setParent(QWidget* parent) { parent_ = parent; }

    std::vector<std::string> run(FileDialog& dialog) override;

private:
    QWidget* parent_ = nullptr;
};
