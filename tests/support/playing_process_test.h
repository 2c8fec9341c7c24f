#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "tests/support/player_process_test.h"

// A player process test with a media folder: it writes the automatic playlist from the folder's
// files, makes tones with sox, and drives the player's main window with xdotool's keys.
class PlayingProcessTest : public PlayerProcessTest {
protected:
    // moreFolders are made below the home besides the state and media folders.
    explicit PlayingProcessTest(const QStringList& moreFolders = {})
        : PlayerProcessTest(QStringList{"state/wavelark", "media"} + moreFolders) {}

    // Runs a program to its end; whether it ended with code 0 within 20 s.
    static bool run(const QString& program, const QStringList& arguments,
                    QByteArray* output = nullptr);

    QString mediaFolder() const { return path("media"); }
    QString media(const QString& name) const;
    // The path the automatic playlist holds for an entry: a name stands for the media folder's
    // file, an absolute path for itself.
    QString listed(const QString& entry) const;
    void start(const PlayerStart& how = {});
    // The player's main window, once it is mapped; empty when it did not show.
    QString mainWindow();
    // Writes the automatic playlist of the entries' paths, each line ended by CR LF. Returns what
    // it wrote.
    QByteArray writeList(const QStringList& entries);
    // A tone of seconds in the format of the name's extension.
    QString tone(const QString& name, const QString& seconds);
    void press(const QString& window, const QString& key);

    QProcess* player_ = nullptr;
};
