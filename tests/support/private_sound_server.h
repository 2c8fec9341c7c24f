#pragma once

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

// A sound server of the test's own: PipeWire with its session manager and its PulseAudio service,
// listening in a runtime folder the test gives, with a null sink as the default output whose
// monitor the test records. The session manager needs a session bus. The server ends with the
// object.
class PrivateSoundServer {
public:
    // The variables that would point a client at another server than the runtime folder's.
    static const QStringList kServerVariables;

    // home holds the server's configuration and state; busAddress is the session bus it uses.
    PrivateSoundServer(const QString& runtimeFolder, const QString& home,
                       const QString& busAddress);
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Starts the server and waits until it answers with the null sink as its default; false when
    // it could not start.
    bool start();
    // Ends the server's processes and waits for them, as an upgrade that restarts it does.
    void stop();

    // The properties of every stream playing into the server, as a PulseAudio client sees them.
    QVector<QMap<QString, QString>> streams() const;
    // Waits until the null sink's monitor records more than silence; false when it has not
    // within the timeout.
    bool hearsSound(int timeoutMs) const;

private:
    // Runs a PulseAudio client tool to its end; whether it ended with code 0.
    bool runTool(const QString& tool, const QStringList& arguments,
                 QByteArray* output = nullptr) const;

    QProcessEnvironment environment_;
    std::vector<std::unique_ptr<QProcess>> processes_;
};
