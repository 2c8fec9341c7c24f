#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "desktop/qt_program_launcher.h"
#include "playback/audio_stream_identity.h"

namespace {

// A folder whose name a shell would take apart; the launcher must not hand it to one.
struct LauncherFolder : testing::Test {
    QTemporaryDir root;
    QString folder = root.filePath(QStringLiteral("mixer; touch shell-ran $(x)"));
    QString program = folder + QStringLiteral("/pavucontrol");
    QString marker = root.filePath(QStringLiteral("started"));
    QtProgramLauncher launcher;

    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Records how many arguments it got, where it was started from and that it ran.
        script.write(QStringLiteral("#!/bin/sh\necho \"$#\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                         .arg(marker)
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
};

TEST_F(LauncherFolder, StartsTheProgramDetachedWithNoArgumentsAndNoShell) {
    const std::string path = program.toStdString();
    ASSERT_TRUE(launcher.exists(path));
    launcher.start(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 10000));
    QFile started(marker);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll().trimmed(), "0");
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("shell-ran"))));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("shell-ran"))));
}

TEST_F(LauncherFolder, TheProgramGetsNoneOfThePlayersNamesForTheSoundServer) {
    audio_stream_identity::announce();
    ASSERT_FALSE(audio_stream_identity::variablesSet().empty());
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Records the sound server's variables it was given, each as name=value.
    script.write(QStringLiteral("#!/bin/sh\nenv | grep -e ^PIPEWIRE_ -e ^PULSE_ > '%1.tmp'; "
                                "mv '%1.tmp' '%1'\n")
                     .arg(marker)
                     .toUtf8());
    script.close();

    launcher.start(program.toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 10000));
    QFile started(marker);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll().toStdString(), "");
}

TEST_F(LauncherFolder, OnlyAFileCountsAsPresent) {
    EXPECT_FALSE(launcher.exists((folder + QStringLiteral("/missing")).toStdString()));
    EXPECT_FALSE(launcher.exists(folder.toStdString()));
}

}  // namespace
