#include "desktop/qt_program_launcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace {

QString pathOf(const std::string& path) {
    return QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
}

}  // namespace

bool QtProgramLauncher::exists(const std::string& path) const {
    return QFileInfo(pathOf(path)).isFile();
}

void QtProgramLauncher::start(const std::string& path) {
    // Whether the program came up is not the player's concern: the result is not examined.
    QProcess::startDetached(pathOf(path), {});
}
