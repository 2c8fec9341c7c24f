/*
 * Runs three sound daemons as child processes and observes them through the command-line clients
 * pactl and parec. The constructor only prepares environment_; start() launches the daemons and
 * sets up the null sink, after which streams() and hearsSound() can ask about it. Daemons and
 * clients are given the same environment_, which is how the clients find this server and not the
 * machine's. processes_ keeps the daemons in starting order, and stop() walks it backwards.
 */
#include "tests/support/private_sound_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <cstdint>
#include <cstring>

namespace {

// The sink is loaded and made the default under this name, and with ".monitor" appended it names
// the source that hearsSound() records.
constexpr char kSink[] = "wavelark_test";
// A 16-bit sample above this counts as sound: the player's tones stand far above it, and a
// silent output records zeros.
constexpr int kSoundLevel = 1000;

}  // namespace

const QStringList PrivateSoundServer::kServerVariables = {"PULSE_SERVER", "PULSE_RUNTIME_PATH",
                                                          "PIPEWIRE_REMOTE", "PIPEWIRE_RUNTIME_DIR",
                                                          "PIPEWIRE_CORE"};

PrivateSoundServer::PrivateSoundServer(const QString& runtimeFolder, const QString& home,
                                       const QString& busAddress)
    : environment_(QProcessEnvironment::systemEnvironment()) {
    for (const QString& name : kServerVariables) {
        environment_.remove(name);
    }
    environment_.insert("XDG_RUNTIME_DIR", runtimeFolder);
    environment_.insert("HOME", home);
    // Set besides HOME, because an inherited XDG_CONFIG_HOME or XDG_STATE_HOME would win over the
    // folders derived from HOME.
    environment_.insert("XDG_CONFIG_HOME", QDir(home).filePath("sound-config"));
    environment_.insert("XDG_STATE_HOME", QDir(home).filePath("sound-state"));
    environment_.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
}

PrivateSoundServer::~PrivateSoundServer() {
    stop();
}

bool PrivateSoundServer::start() {
    for (const char* program : {"pipewire", "wireplumber", "pipewire-pulse"}) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment_);
        // The server's notes on what the machine lacks (cameras, Bluetooth) are no concern of
        // the test's.
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(program, {});
        // This tells only that the program was launched, not that it answers; the pactl loop below
        // finds that out. On failure the daemons launched before it stay in processes_ until
        // stop().
        if (!process->waitForStarted(5000)) {
            return false;
        }
        processes_.push_back(std::move(process));
    }
    // One clock covers both loops: if the server answers after 3 s, at most 2 s are left for the
    // sink. The limit is looked at only after a failed attempt, which may itself take up to 5 s in
    // runTool().
    QElapsedTimer elapsed;
    elapsed.start();
    while (!runTool("pactl", {"info"})) {
        if (elapsed.elapsed() > 5000) {
            return false;
        }
        QThread::msleep(50);
    }
    if (!runTool("pactl", {"load-module", "module-null-sink", QString("sink_name=") + kSink})) {
        return false;
    }
    // The server makes the sink once the module is loaded, a moment after it answers.
    while (!runTool("pactl", {"set-default-sink", kSink})) {
        if (elapsed.elapsed() > 5000) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

void PrivateSoundServer::stop() {
    // The service first, then the session manager, then the server, each to its end.
    for (auto process = processes_.rbegin(); process != processes_.rend(); ++process) {
        (*process)->terminate();
        if (!(*process)->waitForFinished(5000)) {
            (*process)->kill();
            (*process)->waitForFinished(5000);
        }
    }
    // With the list empty, a second call does nothing, as when the destructor follows an explicit
    // stop(), and start() can launch a new set.
    processes_.clear();
}

bool PrivateSoundServer::runTool(const QString& tool, const QStringList& arguments,
                                 QByteArray* output) const {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(tool, arguments);
    // The wait also fails when the tool could not be launched, and the exit code means something
    // only after a normal exit, so it is tested last.
    const bool done = process.waitForFinished(5000) &&
                      process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    // Filled even when the tool failed, so a caller has to look at the result first.
    if (output != nullptr) {
        *output = process.readAllStandardOutput();
    }
    return done;
}

QVector<QMap<QString, QString>> PrivateSoundServer::streams() const {
    QByteArray listing;
    QVector<QMap<QString, QString>> streams;
    // A failed listing gives an empty list, the same as a server with no streams.
    if (!runTool("pactl", {"--format=json", "list", "sink-inputs"}, &listing)) {
        return streams;
    }
    const QJsonArray inputs = QJsonDocument::fromJson(listing).array();
    for (const QJsonValue& stream : inputs) {
        QMap<QString, QString> properties;
        const QJsonObject object = stream.toObject()["properties"].toObject();
        for (auto property = object.begin(); property != object.end(); ++property) {
            properties.insert(property.key(), property.value().toString());
        }
        streams.push_back(properties);
    }
    return streams;
}

bool PrivateSoundServer::hearsSound(int timeoutMs) const {
    QProcess recorder;
    recorder.setProcessEnvironment(environment_);
    recorder.setStandardErrorFile(QProcess::nullDevice());
    recorder.start("parec", {QString("--device=") + kSink + ".monitor", "--raw", "--format=s16le",
                             "--rate=8000", "--channels=1", "--latency-msec=50"});
    QElapsedTimer elapsed;
    elapsed.start();
    bool heard = false;
    QByteArray samples;
    // A parec that cannot start or ends early stops the loop before the timeout. Each turn waits
    // at most 100 ms for data, so the time limit is checked often.
    while (!heard && elapsed.elapsed() < timeoutMs && recorder.state() != QProcess::NotRunning) {
        recorder.waitForReadyRead(100);
        samples += recorder.readAllStandardOutput();
        qsizetype at = 0;
        // Reads may split a sample. Of 5 bytes, two samples are examined and at ends at 4; those 4
        // bytes are removed and the fifth waits for its other half.
        for (; at + 1 < samples.size() && !heard; at += 2) {
            std::int16_t sample = 0;
            std::memcpy(&sample, samples.constData() + at, sizeof sample);
            heard = sample > kSoundLevel || sample < -kSoundLevel;
        }
        samples.remove(0, at);
    }
    recorder.kill();
    recorder.waitForFinished(5000);
    return heard;
}
