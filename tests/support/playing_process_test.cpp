#include "tests/support/playing_process_test.h"

#include <QDir>
#include <QFile>
#include <QProcess>

bool PlayingProcessTest::run(const QString& program, const QStringList& arguments,
                             QByteArray* output) {
    QProcess process;
    process.start(program, arguments);
    const bool done = process.waitForFinished(20000) && process.exitCode() == 0;
    if (output != nullptr) {
        *output = process.readAllStandardOutput();
    }
    return done;
}

QString PlayingProcessTest::media(const QString& name) const {
    return QDir(mediaFolder()).filePath(name);
}

QString PlayingProcessTest::listed(const QString& entry) const {
    return QDir::isAbsolutePath(entry) ? entry : media(entry);
}

void PlayingProcessTest::start(const PlayerStart& how) {
    player_ = &startPlayer(how);
    ASSERT_EQ(player_->state(), QProcess::Running);
}

QString PlayingProcessTest::mainWindow() {
    const QStringList windows = waitForVisibleWindows(*player_, "Wavelark");
    return windows.isEmpty() ? QString() : windows.first();
}

QByteArray PlayingProcessTest::writeList(const QStringList& entries) {
    QByteArray list;
    for (const QString& entry : entries) {
        list += listed(entry).toLocal8Bit() + "\r\n";
    }
    QFile file(path("state/wavelark/List.wl"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(list);
    return list;
}

QString PlayingProcessTest::tone(const QString& name, const QString& seconds) {
    const QString file = media(name);
    EXPECT_TRUE(
        run("sox", {"-n", "-r", "44100", "-c", "2", file, "synth", seconds, "sine", "440"}));
    return file;
}

void PlayingProcessTest::press(const QString& window, const QString& key) {
    ASSERT_TRUE(pressKeys(window, {key}));
}
