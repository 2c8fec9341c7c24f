// The real player's Add dialog, typed into as a user types: every name typed is appended in its
// order, whatever the chosen filter shows and whether or not the file is there or is media, and a
// name that cannot be an entry is said to be refused in the error box (what the box says, the
// unit tests of adding files check). The tests run on an X server of their own: on a shared one
// a window another test maps takes the focus, and the keys, from the dialog.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdlib>
#include <optional>

#include "tests/support/playing_process_test.h"

namespace {

constexpr int kWaitMs = 5000;
// The save follows a change within about two seconds.
constexpr int kSaveWaitMs = 8000;

class AddDialogProcessTest : public PlayingProcessTest {
protected:
    void SetUp() override {
        PlayingProcessTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Names the All Supported Formats filter shows, names it once hid, a name no filter but
        // All Files shows, and a name with a space.
        for (const char* name :
             {"c.mp3", "d.ogg", "e.flac", "f.opus", "g.m4a", "h.mp4", "notes.txt", "a b.wav"}) {
            QFile file(media(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        // The dialog opens in the folder of the name the player remembers, where the names typed
        // are found.
        QFile remembered(path("state/wavelark/Dir.ini"));
        ASSERT_TRUE(remembered.open(QIODevice::WriteOnly));
        remembered.write(media("c.mp3").toLocal8Bit());
        remembered.close();
        start();
        window_ = mainWindow();
        ASSERT_FALSE(window_.isEmpty()) << "the main window did not show";
    }

    // Runs xdotool to its end within the bound; what it printed, or nothing when it failed.
    static std::optional<QString> xdotool(const QStringList& arguments) {
        QProcess tool;
        tool.start("xdotool", arguments);
        if (!tool.waitForFinished(kWaitMs) || tool.exitCode() != 0) {
            tool.kill();
            tool.waitForFinished(kWaitMs);
            ADD_FAILURE() << "xdotool " << arguments.join(' ').toStdString()
                          << " failed: " << tool.readAllStandardError().toStdString();
            return std::nullopt;
        }
        return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
    }

    // Presses A in the main window; the Add dialog once it shows.
    QString openAddDialog() {
        // search --sync waits without a bound of its own: the run's bound is xdotool()'s.
        return xdotool({"windowfocus", "--sync", window_, "key", "a", "search", "--sync", "--all",
                        "--onlyvisible", "--pid", QString::number(player_->processId()), "--name",
                        "^Open File"})
            .value_or(QString());
    }

    // Types text into the dialog's focused field, over what it holds.
    static bool typeInto(const QString& dialog, const QString& text) {
        return pressKeys(dialog, {"ctrl+a"}) &&
               xdotool({"windowfocus", "--sync", dialog, "type", "--delay", "0", text});
    }

    // Presses Return in the dialog, as its Open button does, and waits for it to close.
    testing::AssertionResult accept(const QString& dialog) {
        if (testing::AssertionResult pressed = pressKeys(dialog, {"Return"}); !pressed) {
            return pressed;
        }
        if (!waitFor([&] { return !visibleWindowsOf(*player_).contains(dialog); })) {
            return testing::AssertionFailure() << "the Add dialog did not close";
        }
        return testing::AssertionSuccess();
    }

    // Adds the names typed into the Add dialog.
    testing::AssertionResult addTyped(const QString& names) {
        const QString dialog = openAddDialog();
        if (dialog.isEmpty() || !typeInto(dialog, names)) {
            return testing::AssertionFailure() << "could not type " << names.toStdString();
        }
        return accept(dialog);
    }

    // The player's error box, titled as its main window is. (The name field's completion list,
    // a window of its own with no name, may outlast the dialog for a moment.)
    QStringList errorBoxes() const {
        QStringList windows = visibleWindowsOf(*player_, "^Wavelark$");
        windows.removeAll(window_);
        return windows;
    }

    // The List.wl the player saves within about two seconds of a change, once it holds what is
    // expected or the wait ends; then the player is closed with Escape.
    std::string savedList(const std::string& expected) {
        std::string saved;
        static_cast<void>(waitFor(
            [&] {
                QFile list(path("state/wavelark/List.wl"));
                saved =
                    list.open(QIODevice::ReadOnly) ? list.readAll().toStdString() : std::string();
                return saved == expected;
            },
            kSaveWaitMs));
        EXPECT_TRUE(pressKeys(window_, {"Escape"}));
        EXPECT_TRUE(finishesWithCodeZero(*player_, kWaitMs));
        return saved;
    }

    // The List.wl of the entries, each a name in the media folder.
    std::string listOf(const QStringList& entries) const {
        std::string list;
        for (const QString& entry : entries) {
            list += listed(entry).toLocal8Bit().toStdString() + "\r\n";
        }
        return list;
    }

    template <class Condition>
    static bool waitFor(Condition condition, int timeoutMs = kWaitMs) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!condition()) {
            if (elapsed.elapsed() > timeoutMs) {
                return false;
            }
            QThread::msleep(20);
        }
        return true;
    }

    QString window_;
};

TEST_F(AddDialogProcessTest, EveryTypedNameIsAppendedInTheOrderTyped) {
    ASSERT_TRUE(addTyped(R"("d.ogg" "e.flac" "f.opus" "g.m4a" "h.mp4" "c.mp3" "notes.txt" )"
                         R"("gone.wav" "a b.wav")"));
    // One name alone needs no quotes, spaces and all.
    ASSERT_TRUE(addTyped("a b.wav"));
    EXPECT_TRUE(errorBoxes().isEmpty()) << "an error box showed";
    const std::string expected = listOf({"d.ogg", "e.flac", "f.opus", "g.m4a", "h.mp4", "c.mp3",
                                         "notes.txt", "gone.wav", "a b.wav", "a b.wav"});
    EXPECT_EQ(savedList(expected), expected);
}

TEST_F(AddDialogProcessTest, NamesTheChosenFilterHidesAreAppendedToo) {
    const QString dialog = openAddDialog();
    ASSERT_FALSE(dialog.isEmpty());
    // Tab leads from the name field to the filters; the sixth of them shows *.mp3 alone.
    ASSERT_TRUE(
        pressKeys(dialog, {"Tab", "Home", "Down", "Down", "Down", "Down", "Down", "shift+Tab"}));
    ASSERT_TRUE(typeInto(dialog, R"("d.ogg" "c.mp3" "e.flac")"));
    ASSERT_TRUE(accept(dialog));
    // The dialog keeps the filter for the next run.
    ASSERT_TRUE(addTyped(R"("h.mp4" "notes.txt")"));
    EXPECT_TRUE(errorBoxes().isEmpty()) << "an error box showed";
    const std::string expected = listOf({"d.ogg", "c.mp3", "e.flac", "h.mp4", "notes.txt"});
    EXPECT_EQ(savedList(expected), expected);
}

// A pasted name can hold what no typed name can: a line break, which would split the entry in
// List.wl.
TEST_F(AddDialogProcessTest, ANameThatCannotBeAnEntryIsSaidToBeRefusedAndTheRestAppended) {
    QProcess clipboard;
    // -quiet keeps xclip in the foreground, serving the text, until the test ends it.
    clipboard.start("xclip", {"-quiet", "-selection", "clipboard"});
    ASSERT_TRUE(clipboard.waitForStarted(kWaitMs));
    const QByteArray names = "\"c.mp3\" \"line\nbreak.wav\" \"d.ogg\"";
    clipboard.write(names);
    ASSERT_TRUE(clipboard.waitForBytesWritten(kWaitMs));
    clipboard.closeWriteChannel();
    // xclip takes the clipboard once it has read all of the text.
    ASSERT_TRUE(waitFor([&] {
        QByteArray held;
        return run("xclip", {"-o", "-selection", "clipboard"}, &held) && held == names;
    }));
    const QString dialog = openAddDialog();
    ASSERT_FALSE(dialog.isEmpty());
    ASSERT_TRUE(pressKeys(dialog, {"ctrl+a", "ctrl+v"}));
    const testing::AssertionResult added = accept(dialog);
    clipboard.kill();
    clipboard.waitForFinished(kWaitMs);
    ASSERT_TRUE(added);
    QStringList box;
    ASSERT_TRUE(waitFor([&] { return !(box = errorBoxes()).isEmpty(); })) << "no error box";
    ASSERT_TRUE(pressKeys(box.first(), {"Return"}));
    ASSERT_TRUE(waitFor([&] { return errorBoxes().isEmpty(); })) << "the error box stayed";
    const std::string expected = listOf({"c.mp3", "d.ogg"});
    EXPECT_EQ(savedList(expected), expected);
}

}  // namespace
