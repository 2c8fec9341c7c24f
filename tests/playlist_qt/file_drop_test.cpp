#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <string>
#include <vector>

#include "platform/disk_folders.h"
#include "playlist/playlist_view.h"
#include "playlist/qt_drop_target.h"
#include "tests/support/player_fixture.h"
#include "ui/dispatcher.h"
#include "ui/error_box.h"
#include "ui/main_window.h"

namespace {

using Names = std::vector<std::string>;

std::unique_ptr<QMimeData> uriList(const QByteArray& list) {
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("text/uri-list"), list);
    return data;
}

std::unique_ptr<QMimeData> plainText(const QString& text) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

// Sends the events of a drag and a drop to the view, as the desktop delivers them.
struct Drag {
    PlaylistView& view;
    const QMimeData& data;
    Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

    // Whether the drag is accepted as a copy on entering and moving.
    bool accepted() const {
        QDragEnterEvent enter(QPoint(10, 10), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &enter);
        QDragMoveEvent move(QPoint(20, 20), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &move);
        return enter.isAccepted() && enter.dropAction() == Qt::CopyAction && move.isAccepted() &&
               move.dropAction() == Qt::CopyAction;
    }
    // Drops; returns whether the drop was taken.
    bool drop() const {
        QDropEvent drop(QPointF(20, 20), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &drop);
        return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
    }
};

struct ViewFixture {
    ViewFixture() {
        view.resize(300, 200);
        view.onFilesDropped = [this](const Names& names) { drops.push_back(names); };
        target.setView(&view);
        target.registerTarget();
    }
    // The names of a drop of list, or nothing when the view refused it.
    std::optional<Names> dropped(const QByteArray& list,
                                 Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
        const auto data = uriList(list);
        const Drag drag{view, *data, actions};
        const bool accepted = drag.accepted();
        const std::size_t before = drops.size();
        const bool taken = drag.drop();
        EXPECT_EQ(accepted, taken);
        if (!taken) {
            EXPECT_EQ(drops.size(), before);
            return std::nullopt;
        }
        EXPECT_EQ(drops.size(), before + 1);
        return drops.back();
    }

    PlaylistView view;
    QtDropTarget target;
    std::vector<Names> drops;
};

class SilentErrorBox : public ErrorBox {
public:
    void show(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

}  // namespace

TEST(FileDrop, TakesLocalFilesAndFoldersAsBytesInTheOrderDelivered) {
    const struct {
        const char* what;
        QByteArray list;
        Names names;
    } cases[] = {
        {"files", "file:///tmp/b.mp3\r\nfile:///tmp/a%20c.wav\r\n", {"/tmp/b.mp3", "/tmp/a c.wav"}},
        {"a folder", "file:///home/u/Music\r\n", {"/home/u/Music"}},
        {"no final terminator", "file:///x", {"/x"}},
        {"the list's comment lines", "# from a file manager\r\nfile:///x\r\n", {"/x"}},
        {"UTF-8 name", "file:///m/caf%C3%A9.mp3", {"/m/caf\xC3\xA9.mp3"}},
        {"Latin-1 name keeps its byte", "file:///m/caf%E9.mp3", {"/m/caf\xE9.mp3"}},
        {"unencoded UTF-8", "file:///m/caf\xC3\xA9.mp3", {"/m/caf\xC3\xA9.mp3"}},
        {"this machine by name", "file://localhost/x", {"/x"}},
        {"a percent sign and a hash", "file:///m/100%25%20%23.mp3", {"/m/100% #.mp3"}},
        {"an encoded NUL, left for the player to refuse",
         "file:///a%00b",
         {std::string("/a\0b", 4)}},
    };
    for (const auto& c : cases) {
        ViewFixture f;
        EXPECT_EQ(f.dropped(c.list), c.names) << c.what;
    }
}

TEST(FileDrop, RefusesWhatIsNotALocalFileWithTheNoDropCursor) {
    const struct {
        const char* what;
        QByteArray list;
    } cases[] = {
        {"a web URL", "https://example.com/a.mp3\r\n"},
        {"a web URL among files", "file:///a.mp3\r\nhttp://example.com/b.mp3\r\n"},
        {"a file on another host", "file://elsewhere.example/a.mp3\r\n"},
        {"an empty list", ""},
        {"only comments", "# nothing\r\n"},
        {"a relative reference", "a.mp3\r\n"},
    };
    for (const auto& c : cases) {
        ViewFixture f;
        EXPECT_EQ(f.dropped(c.list), std::nullopt) << c.what;
    }
}

TEST(FileDrop, RefusesPlainTextAMoveOnlyDragAndAnyDropOnceUnregistered) {
    ViewFixture f;
    const auto text = plainText(QStringLiteral("/tmp/a.mp3"));
    EXPECT_FALSE((Drag{f.view, *text}.accepted()));
    EXPECT_FALSE((Drag{f.view, *text}.drop()));

    EXPECT_EQ(f.dropped("file:///tmp/a.mp3\r\n", Qt::MoveAction), std::nullopt);
    EXPECT_EQ(f.dropped("file:///tmp/a.mp3\r\n", Qt::CopyAction), (Names{"/tmp/a.mp3"}));

    f.target.unregisterTarget();
    EXPECT_FALSE(f.view.acceptDrops());
    EXPECT_EQ(f.dropped("file:///tmp/a.mp3\r\n"), std::nullopt);
    EXPECT_TRUE(f.drops.size() == 1u);
}

namespace {

// A player on fakes but for the folders, which are the disk's.
struct DiskFoldersPlayer : FakeServices {
    DiskFolders diskFolders;
    Player player{services({.folders = &diskFolders})};

    Names paths() const {
        Names texts;
        for (int i = 0; i < player.PathList.count(); ++i) {
            texts.push_back(player.PathList.text(i));
        }
        return texts;
    }
};

}  // namespace

TEST(FileDrop, ADroppedFolderOfThreeWavsAndATextFileAddsTheThreeWavsInOrder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"b.wav", "notes.txt", "C.wav", "a.wav"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const std::string top = QFile::encodeName(folder.path()).toStdString();

    DiskFoldersPlayer f;
    SilentErrorBox errors;
    MainWindow* window = nullptr;
    Dispatcher dispatcher(errors, [&] {
        if (window != nullptr) {
            window->refresh();
        }
    });
    MainWindow main(f.player, dispatcher);
    window = &main;
    f.player.FormCreate();
    QtDropTarget target;
    target.setView(&main.playlistView());
    target.registerTarget();
    main.show();

    const auto data =
        uriList(QUrl::fromLocalFile(folder.path()).toEncoded() + "\r\nfile:///music/plain.mp3\r\n");
    const Drag drag{main.playlistView(), *data};
    EXPECT_TRUE(drag.accepted());
    ASSERT_TRUE(drag.drop());
    EXPECT_EQ(f.paths(),
              (Names{top + "/a.wav", top + "/b.wav", top + "/C.wav", "/music/plain.mp3"}));
    EXPECT_EQ(f.player.TrackCount, "4");
    EXPECT_EQ(main.playlistView().model()->rowCount(), 4);
    EXPECT_EQ(main.playlistView().model()->index(2, 0).data().toString(),
              QStringLiteral("3. C.wav"));
    EXPECT_TRUE(errors.messages.empty());
}

// A name the playlist file could not hold is left out of the list; the rest of the drop is kept,
// and the list saved on closing reads back whole.
TEST(FileDrop, ADroppedNameWithANulIsLeftOut) {
    PlayerFixture f;
    SilentErrorBox errors;
    Dispatcher dispatcher(errors, [] {});
    MainWindow main(f.player, dispatcher);
    f.player.FormCreate();
    QtDropTarget target;
    target.setView(&main.playlistView());
    target.registerTarget();
    main.show();

    const auto data = uriList("file:///m/a.mp3\r\nfile:///a%00b\r\nfile:///m/c.mp3\r\n");
    const Drag drag{main.playlistView(), *data};
    EXPECT_TRUE(drag.accepted());
    ASSERT_TRUE(drag.drop());
    EXPECT_EQ(f.paths(), (Names{"/m/a.mp3", "/m/c.mp3"}));
    EXPECT_EQ(f.player.TrackCount, "2");

    f.player.FormClose();
    PlayerFixture restarted;
    restarted.files.state = f.files.state;
    restarted.player.FormCreate();
    EXPECT_EQ(restarted.paths(), (Names{"/m/a.mp3", "/m/c.mp3"}));
}
