#include "desktop/qt_program_launcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include "playback/audio_stream_identity.h"

namespace {

QString pathOf(const std::string& path) {
    return QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
}

}  // namespace

bool QtProgramLauncher::exists(const std::string& path) const {
    return QFileInfo(pathOf(path)).isFile();
}

void QtProgramLauncher::start(const std::string& path) {
    QProcess program;
    program.setProgram(pathOf(path));
    // The program gets the environment the player was given, not the player's names for the
    // sound server.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const std::string& name : audio_stream_identity::variablesSet()) {
        environment.remove(QString::fromStdString(name));
    }
    program.setProcessEnvironment(environment);
    // Whether the program came up is not the player's concern: the result is not examined.
    program.startDetached();
}
