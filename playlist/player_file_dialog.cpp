#include "playlist/player_file_dialog.h"

#include <sys/stat.h>

#include "playlist/file_name_bytes.h"

namespace {

bool isFolder(const QString& path) {
    struct stat status {};
    return ::stat(fileNameBytes(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

void PlayerFileDialog::accept() {
    const QStringList files = selectedFiles();
    // Qt's own check for several files refuses every name it cannot find from its text.
    if (fileMode() == QFileDialog::ExistingFiles && !files.isEmpty() && !isFolder(files.first())) {
        QDialog::accept();
        return;
    }
    QFileDialog::accept();
}
