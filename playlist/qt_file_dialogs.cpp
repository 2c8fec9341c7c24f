#include "playlist/qt_file_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

#include "playlist/file_name_bytes.h"
#include "playlist/player_file_dialog.h"

namespace {

QString textOf(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString fileNameOf(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// One filter in the dialog's form, "description (patterns)". "*.*" stands for every file, as
// it always has; here it would match only names with a dot.
QString filterText(const FileFilter& filter) {
    QStringList patterns = textOf(filter.patterns).split(u';', Qt::SkipEmptyParts);
    patterns.replaceInStrings(QRegularExpression(QStringLiteral("^\\*\\.\\*$")),
                              QStringLiteral("*"));
    return textOf(filter.description) + QStringLiteral(" (") + patterns.join(u' ') +
           QStringLiteral(")");
}

void configure(PlayerFileDialog& qt, const FileDialog& dialog, const QStringList& filters) {
    qt.setWindowTitle(textOf(dialog.title));
    // The list shows each filter as its description alone.
    qt.setOption(QFileDialog::HideNameFilterDetails);
    qt.setNameFilters(filters);
    if (dialog.filterIndex >= 0 && dialog.filterIndex < filters.size()) {
        qt.selectNameFilter(filters.at(dialog.filterIndex));
    }
    if (dialog.saving) {
        // Qt asks before a file is overwritten unless told otherwise.
        qt.setAcceptMode(QFileDialog::AcceptSave);
        qt.setFileMode(QFileDialog::AnyFile);
    } else {
        qt.setAcceptMode(QFileDialog::AcceptOpen);
        // A typed name need not exist: opening it then fails with the player's own message.
        qt.setFileMode(dialog.multipleSelection ? QFileDialog::ExistingFiles
                                                : QFileDialog::AnyFile);
    }
    qt.setDefaultSuffix(textOf(dialog.defaultExtension));
    if (!dialog.fileName.empty()) {
        qt.selectFile(fileNameOf(dialog.fileName));
    }
}

// The dialog names the chosen filter by its description alone while it hides the patterns.
int indexOfFilter(const QStringList& filters, const QString& chosen) {
    for (int i = 0; i < filters.size(); ++i) {
        const QString& filter = filters.at(i);
        if (filter == chosen || filter.left(filter.lastIndexOf(u'(')).trimmed() == chosen) {
            return i;
        }
    }
    return 0;
}

}  // namespace

std::vector<std::string> QtFileDialogs::run(FileDialog& dialog) {
    QStringList filters;
    for (const FileFilter& filter : dialog.filters) {
        filters.append(filterText(filter));
    }
    PlayerFileDialog qt(parent_);
    configure(qt, dialog, filters);
    if (qt.exec() != QDialog::Accepted) {
        return {};
    }
    std::vector<std::string> files;
    for (const QString& file : qt.selectedFiles()) {
        files.push_back(fileNameBytes(file));
    }
    if (files.empty()) {
        return {};
    }
    dialog.fileName = files.front();
    dialog.filterIndex = indexOfFilter(filters, qt.selectedNameFilter());
    return files;
}
