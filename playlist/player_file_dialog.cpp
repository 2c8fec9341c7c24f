#include "playlist/player_file_dialog.h"

#include <sys/stat.h>

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>

#include "playlist/file_name_bytes.h"

namespace {

bool isFolder(const QString& path) {
    struct stat status {};
    return ::stat(fileNameBytes(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

void PlayerFileDialog::accept() {
    // The names typed stand for the choice: the list's selection, which the dialog would take
    // in their place, holds only those of them that the filter shows. Choosing in the list puts
    // the chosen names into the name field as well.
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* list = findChild<QListView*>(QStringLiteral("listView"));
    if (fileMode() == QFileDialog::ExistingFiles && name != nullptr && !name->text().isEmpty() &&
        list != nullptr) {
        list->selectionModel()->clearSelection();
    }
    const QStringList files = selectedFiles();
    // Qt's own check for several files refuses every name it cannot find from its text.
    if (fileMode() == QFileDialog::ExistingFiles && !files.isEmpty() && !isFolder(files.first())) {
        QDialog::accept();
        return;
    }
    QFileDialog::accept();
}
