#include "playlist/qt_file_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

namespace {

QString nameOf(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// One filter in the dialog's form, "description (patterns)". "*.*" stands for every file, as
// it always has; here it would match only names with a dot.
QString filterText(const FileFilter& filter) {
    QStringList patterns = nameOf(filter.patterns).split(u';', Qt::SkipEmptyParts);
    patterns.replaceInStrings(QRegularExpression(QStringLiteral("^\\*\\.\\*$")),
                              QStringLiteral("*"));
    return nameOf(filter.description) + QStringLiteral(" (") + patterns.join(u' ') +
           QStringLiteral(")");
}

void configure(QFileDialog& qt, const FileDialog& dialog, const QStringList& filters) {
    qt.setWindowTitle(nameOf(dialog.title));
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
        // Choosing several files takes existing ones; a single name may be typed that does not
        // exist yet, and opening it then fails with the player's own message.
        qt.setFileMode(dialog.multipleSelection ? QFileDialog::ExistingFiles
                                                : QFileDialog::AnyFile);
    }
    qt.setDefaultSuffix(nameOf(dialog.defaultExtension));
    if (!dialog.fileName.empty()) {
        qt.selectFile(nameOf(dialog.fileName));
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
    QFileDialog qt(parent_);
    configure(qt, dialog, filters);
    if (qt.exec() != QDialog::Accepted) {
        return {};
    }
    std::vector<std::string> files;
    for (const QString& file : qt.selectedFiles()) {
        files.push_back(QFile::encodeName(file).toStdString());
    }
    if (files.empty()) {
        return {};
    }
    dialog.fileName = files.front();
    dialog.filterIndex = indexOfFilter(filters, qt.selectedNameFilter());
    return files;
}
