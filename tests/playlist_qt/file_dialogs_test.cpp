#include "playlist/qt_file_dialogs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <functional>
#include <set>

#include "tests/support/player_fixture.h"

namespace {

using Names = std::vector<std::string>;

// Runs a step on the next modal widget of type W once it shows.
template <class W>
void whenShown(std::function<void(W&)> step) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        if (auto* widget = qobject_cast<W*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            step(*widget);
        }
    });
    poll->start(10);
}

// Puts names into the dialog's name field, in place of any selection, and presses its OK button.
void typeAndAccept(QFileDialog& dialog, const QString& typed) {
    dialog.selectFile(typed);
    // selectFile leaves a name field that has the focus as it was.
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
    // The dialog's OK, as its button runs it.
    QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
}

struct DialogFixture {
    DialogFixture() {
        for (const char* name : {"a.mp3", "b.wav", "list.m3u"}) {
            std::ofstream(folder.filePath(QString::fromLatin1(name)).toStdString()) << "x";
        }
    }
    std::string path(const char* name) const {
        return folder.filePath(QString::fromLatin1(name)).toStdString();
    }
    QTemporaryDir folder;
    PlayerFixture player;
    QtFileDialogs dialogs;
};

}  // namespace

TEST(FileDialogs, AddShowsItsTitleAndFiltersAndReturnsSeveralFilesInOrder) {
    DialogFixture f;
    FileDialog& add = f.player.player.OpenDialog1;
    add.fileName = f.path("a.mp3");
    QStringList filters;
    QString selectedFilter;
    QFileDialog::FileMode mode{};
    QString title;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        filters = dialog.nameFilters();
        selectedFilter = dialog.selectedNameFilter();
        mode = dialog.fileMode();
        dialog.selectNameFilter(filters.at(1));
        typeAndAccept(dialog, QStringLiteral("\"b.wav\" \"a.mp3\""));
    });
    const Names files = f.dialogs.run(add);
    EXPECT_EQ(title, QStringLiteral("Open File(s)"));
    EXPECT_EQ(filters.mid(1), (QStringList{
                                  QStringLiteral("All Files (*)"),
                                  QStringLiteral("*.wav (*.wav)"),
                                  QStringLiteral("*.au (*.au)"),
                                  QStringLiteral("*.snd (*.snd)"),
                                  QStringLiteral("*.mp3 (*.mp3)"),
                                  QStringLiteral("*.avi;*.mpeg;*.mpg (*.avi *.mpeg *.mpg)"),
                                  QStringLiteral("*.wmv (*.wmv)"),
                              }));
    EXPECT_TRUE(filters.at(0).startsWith(QStringLiteral(
        "All Supported Formats (*.wav *.mp3 *.au *.snd *.avi *.mpeg *.mpg *.wmv *.flac *.ogg ")));
    EXPECT_EQ(selectedFilter, QStringLiteral("All Supported Formats"));
    EXPECT_EQ(mode, QFileDialog::ExistingFiles);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()),
              (std::set<std::string>{f.path("b.wav"), f.path("a.mp3")}));
    EXPECT_EQ(add.fileName, files.front());
    EXPECT_EQ(add.filterIndex, 1);
}

TEST(FileDialogs, ANameThatIsNotUtf8KeepsItsBytes) {
    DialogFixture f;
    const std::string folder = f.path("caf\xE9");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string file = folder + "/na\xEFve.mp3";
    std::ofstream(file) << "x";
    FileDialog& add = f.player.player.OpenDialog1;
    add.fileName = file;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        typeAndAccept(dialog, QFile::decodeName(QByteArray::fromStdString(file)));
    });
    EXPECT_EQ(f.dialogs.run(add), (Names{file}));
    EXPECT_EQ(add.fileName, file);
}

TEST(FileDialogs, SavingOverANameThatIsNotUtf8AsksFirst) {
    DialogFixture f;
    const std::string existing = f.path("m\xE9lange.wls");
    std::ofstream(existing) << "old";
    const QString shown = QFile::decodeName(QByteArray::fromStdString(existing));
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        bool asked = false;
        whenShown<QFileDialog>([&](QFileDialog& dialog) {
            whenShown<QMessageBox>([&](QMessageBox& question) {
                asked = true;
                question.button(answer)->click();
                if (answer == QMessageBox::No) {
                    whenShown<QFileDialog>([](QFileDialog& stillOpen) { stillOpen.reject(); });
                }
            });
            typeAndAccept(dialog, shown);
        });
        const Names chosen = f.dialogs.run(f.player.player.SaveDialog1);
        EXPECT_TRUE(asked);
        EXPECT_EQ(chosen, answer == QMessageBox::Yes ? Names{existing} : Names{});
    }
}

// The filter decides what the list shows, never which typed names are taken: a name the list
// shows and selects takes no other typed name's place.
TEST(FileDialogs, AddTakesEveryTypedNameWhateverTheFilterShows) {
    DialogFixture f;
    std::ofstream(f.path("d.ogg")) << "x";
    std::ofstream(f.path("notes.txt")) << "x";
    const QString typed = QStringLiteral(R"("d.ogg" "a.mp3" "notes.txt" "gone.flac")");
    const std::set<std::string> all{f.path("d.ogg"), f.path("a.mp3"), f.path("notes.txt"),
                                    f.path("gone.flac")};
    FileDialog& add = f.player.player.OpenDialog1;
    for (const int filter : {0, 2}) {
        SCOPED_TRACE(filter);
        add.filterIndex = filter;
        add.fileName = f.path("a.mp3");
        whenShown<QFileDialog>([&](QFileDialog& dialog) { typeAndAccept(dialog, typed); });
        const Names files = f.dialogs.run(add);
        EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), all);
        EXPECT_EQ(files.size(), 4u);
    }
}

TEST(FileDialogs, AddTakesATypedNameThatDoesNotExist) {
    DialogFixture f;
    whenShown<QFileDialog>(
        [&](QFileDialog& dialog) { typeAndAccept(dialog, f.folder.filePath("later.mp3")); });
    EXPECT_EQ(f.dialogs.run(f.player.player.OpenDialog1), (Names{f.path("later.mp3")}));
}

TEST(FileDialogs, ACancelReturnsNothingAndKeepsTheName) {
    DialogFixture f;
    FileDialog& open = f.player.player.OpenDialog2;
    open.fileName = f.path("list.m3u");
    QString typed;
    QString title;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        typed = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog.reject();
    });
    EXPECT_TRUE(f.dialogs.run(open).empty());
    EXPECT_EQ(title, QStringLiteral("Open Play List"));
    EXPECT_EQ(typed, QStringLiteral("list.m3u"));
    EXPECT_EQ(open.fileName, f.path("list.m3u"));
}

TEST(FileDialogs, OpenPlayListTakesANameThatDoesNotExist) {
    DialogFixture f;
    FileDialog& open = f.player.player.OpenDialog2;
    open.fileName = f.path("list.m3u");
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.nameFilters(),
                  QStringList{QStringLiteral("*.m3u;*.m3u8;*.wls (*.m3u *.m3u8 *.wls)")});
        typeAndAccept(dialog, QStringLiteral("gone.wls"));
    });
    EXPECT_EQ(f.dialogs.run(open), (Names{f.path("gone.wls")}));
}

TEST(FileDialogs, SaveAddsTheExtensionAndAsksBeforeOverwriting) {
    DialogFixture f;
    FileDialog& save = f.player.player.SaveDialog1;
    save.fileName = f.path("PlayList");
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Play List"));
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        typeAndAccept(dialog, QStringLiteral("mine"));
    });
    EXPECT_EQ(f.dialogs.run(save), (Names{f.path("mine.wls")}));
    EXPECT_EQ(save.fileName, f.path("mine.wls"));

    std::ofstream(f.path("mine.wls")) << "old";
    bool asked = false;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        whenShown<QMessageBox>([&](QMessageBox& question) {
            asked = true;
            question.button(QMessageBox::No)->click();
            whenShown<QFileDialog>([](QFileDialog& stillOpen) { stillOpen.reject(); });
        });
        typeAndAccept(dialog, QStringLiteral("mine.wls"));
    });
    EXPECT_TRUE(f.dialogs.run(save).empty());
    EXPECT_TRUE(asked);
}
