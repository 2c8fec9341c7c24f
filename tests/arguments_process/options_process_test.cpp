// The real player's options: --help and --version print and end without a player; any other
// option ends with a one-line error and code 2. None of them takes the instance lock.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "tests/support/player_process_test.h"

namespace {

// Each test runs the real program with some arguments, waits for it to end and compares its exit
// code and its two output streams, kept apart. Afterwards it looks into the runtime folder, which
// has to be empty still, as a start that only prints or refuses leaves nothing there.
class OptionsProcessTest : public PlayerProcessTest {
protected:
    struct Outcome {
        // False also when the program crashed or was still running after the wait; the exit code
        // then says nothing, so the tests check this first.
        bool ended = false;
        int code = -1;
        QByteArray out;
        QByteArray err;
    };

    Outcome startWith(const QStringList& arguments) {
        QProcess& process =
            startPlayer({.arguments = arguments, .prepare = [](QProcess& player) {
                             // Merged channels would put errors into standard output, and the
                             // tests could not tell which stream a text went to.
                             player.setProcessChannelMode(QProcess::SeparateChannels);
                         }});
        Outcome outcome;
        outcome.ended =
            process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit;
        outcome.code = process.exitCode();
        outcome.out = process.readAllStandardOutput();
        outcome.err = process.readAllStandardError();
        return outcome;
    }

    // Hidden entries are asked for too, since names starting with a dot are otherwise left out of
    // the listing. A folder that does not exist also gives an empty list.
    bool runtimeFolderUntouched() const {
        return QDir(path("runtime"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
            .isEmpty();
    }
};

TEST_F(OptionsProcessTest, HelpAndVersionPrintOnStandardOutputAndEndWithCodeZero) {
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const Outcome help = startWith({option});
        EXPECT_TRUE(help.ended) << option.toStdString();
        EXPECT_EQ(help.code, 0) << option.toStdString();
        EXPECT_TRUE(help.out.startsWith("Usage: wavelark [FILE | FOLDER]...\n")) << help.out.data();
        EXPECT_TRUE(help.out.contains("--version")) << help.out.data();
        EXPECT_TRUE(help.err.isEmpty()) << help.err.data();
    }

    // The option counts even after a file name, and the file is then not opened.
    const Outcome version = startWith({"a.wav", "--version"});
    EXPECT_TRUE(version.ended);
    EXPECT_EQ(version.code, 0);
    // The version macro is a string literal, joined with its neighbours by the compiler, so the
    // whole output is compared and not just its start.
    EXPECT_EQ(version.out, "wavelark " WAVELARK_TEST_VERSION "\n");
    EXPECT_TRUE(version.err.isEmpty()) << version.err.data();
    EXPECT_TRUE(runtimeFolderUntouched());
}

TEST_F(OptionsProcessTest, AnyOtherOptionIsAOneLineErrorWithCodeTwo) {
    // -reverse is one of Qt's own, which would mirror the window.
    for (const QString& option :
         {QStringLiteral("-x"), QStringLiteral("-reverse"), QStringLiteral("--platform")}) {
        // The good name in front does not save the start: one unknown option refuses all of it.
        const Outcome outcome = startWith({"a.wav", option});
        EXPECT_TRUE(outcome.ended) << option.toStdString();
        EXPECT_EQ(outcome.code, 2) << option.toStdString();
        EXPECT_TRUE(outcome.out.isEmpty());
        // Exactly one line end, so neither a usage text nor a message from Qt may follow the
        // error.
        EXPECT_EQ(outcome.err.count('\n'), 1) << outcome.err.data();
        EXPECT_TRUE(outcome.err.startsWith("wavelark: unknown option \"" + option.toUtf8() + "\""))
            << outcome.err.data();
    }
    EXPECT_TRUE(runtimeFolderUntouched());
}

}  // namespace
