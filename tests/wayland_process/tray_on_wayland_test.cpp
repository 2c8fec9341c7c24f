// The real player under a real Wayland compositor, natively and through XWayland, on a session
// bus of the test's own where the test is the desktop's status notifier watcher: the tray icon is
// the notifier's item, its tooltip is the item's, and the item's activation brings the window back
// from the tray. With no watcher there is no tray, and To Tray minimises without a word from Qt.
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QJsonObject>
#include <QThread>
#include <memory>

#include "tests/support/player_process_test.h"
#include "tests/support/private_bus.h"
#include "tests/wayland_process/status_notifier_watcher.h"
#include "tests/wayland_process/sway_session.h"

namespace {

// The middle of the title strip's To Tray button, in the window.
const QPoint kToTrayButton(329, 10);
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");

class TrayOnWayland : public PlayerProcessTest {
protected:
    void SetUp() override {
        PlayerProcessTest::SetUp();
        ASSERT_TRUE(sway_.running()) << "sway did not start on its X server";
        bus_ = std::make_unique<PrivateBus>(sessionBusSocket(), PrivateBus::Users::Everyone);
        ASSERT_TRUE(bus_->isRunning()) << "dbus-daemon did not start";
        SwaySession::giveToUser(path(""));
        connection_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus_->address(), QStringLiteral("desktop")));
        ASSERT_TRUE(connection_->isConnected());
    }

    void TearDown() override {
        PlayerProcessTest::TearDown();
        if (watcher_) {
            // On its own thread, where the bus relays its signals from.
            QMetaObject::invokeMethod(
                watcher_.get(), [this] { watcher_.reset(); }, Qt::BlockingQueuedConnection);
            watcherThread_.quit();
            watcherThread_.wait();
        }
        // The next test's connection of that name is to its own bus.
        connection_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
    }

    // Becomes the desktop's watcher, which answers on a thread of its own while the test waits.
    void publishWatcher() {
        watcher_ = std::make_unique<StatusNotifierWatcher>(*connection_);
        ASSERT_TRUE(watcher_->published()) << "the watcher's name is taken";
        watcher_->moveToThread(&watcherThread_);
        watcherThread_.start();
    }

    // Starts the player, natively or through XWayland, and waits for its window.
    QProcess& startPlayerOn(bool throughXWayland) {
        QProcess& player = startPlayer(sway_.playerStart(throughXWayland));
        window_ = sway_.windowRectOf(player.processId());
        return player;
    }

    // Presses To Tray until the window goes from the compositor's tree (within 10 s): a press
    // before the window takes input is lost.
    bool toTrayHides(const QProcess& player, int timeoutMs = 10000) const {
        const QDeadlineTimer deadline(timeoutMs);
        do {
            sway_.movePointerTo(window_->topLeft() + kToTrayButton);
            sway_.pressButton();
            sway_.releaseButton();
            if (sway_.waitUntilNoWindowOf(player.processId(), 500)) {
                return true;
            }
        } while (!deadline.hasExpired());
        return false;
    }

    // The items registered with the watcher once there is one (within 5 s).
    QStringList registeredItems() const {
        const QDeadlineTimer deadline(5000);
        QStringList items = watcher_->registeredItems();
        while (items.isEmpty() && !deadline.hasExpired()) {
            QThread::msleep(50);
            items = watcher_->registeredItems();
        }
        return items;
    }

    // A property of the item, as a host reads it.
    QVariant itemProperty(const QString& item, const QString& name) const {
        const qsizetype slash = item.indexOf('/');
        QDBusMessage get = QDBusMessage::createMethodCall(
            item.left(slash), item.mid(slash), QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        get << kItemInterface << name;
        const QDBusMessage reply = connection_->call(get, QDBus::Block, 5000);
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    // The item's tooltip as a host shows it: its title and its text.
    QStringList itemToolTip(const QString& item) const {
        const QDBusArgument toolTip = itemProperty(item, "ToolTip").value<QDBusArgument>();
        QString iconName;
        QString title;
        QString text;
        toolTip.beginStructure();
        toolTip >> iconName;
        toolTip.beginArray();
        while (!toolTip.atEnd()) {
            int width = 0;
            int height = 0;
            QByteArray pixels;
            toolTip.beginStructure();
            toolTip >> width >> height >> pixels;
            toolTip.endStructure();
        }
        toolTip.endArray();
        toolTip >> title >> text;
        toolTip.endStructure();
        return {title, text};
    }

    // Calls the item's method as a host does on a press, at a point of the screen.
    bool press(const QString& item, const QString& method) const {
        const qsizetype slash = item.indexOf('/');
        QDBusMessage call = QDBusMessage::createMethodCall(item.left(slash), item.mid(slash),
                                                           kItemInterface, method);
        call << 0 << 0;
        return connection_->call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
    }

    SwaySession sway_;
    std::unique_ptr<PrivateBus> bus_;
    std::unique_ptr<QDBusConnection> connection_;
    QThread watcherThread_;
    std::unique_ptr<StatusNotifierWatcher> watcher_;
    std::optional<QRect> window_;
};

// Natively and through XWayland alike: on X too, Qt makes the icon the notifier's item wherever a
// host is registered, and a host activates the item on a single click.
class TrayItemOnWayland : public TrayOnWayland, public testing::WithParamInterface<bool> {};

TEST_P(TrayItemOnWayland, RegistersWithTheWatcherAndItsActivationShowsTheWindow) {
    publishWatcher();
    QProcess& player = startPlayerOn(GetParam());
    ASSERT_TRUE(window_.has_value()) << "the window did not appear";
    ASSERT_TRUE(toTrayHides(player)) << "To Tray did not hide the window";

    const QStringList items = registeredItems();
    ASSERT_EQ(items.size(), 1) << "the tray icon did not register with the watcher";
    const QDeadlineTimer deadline(3000);
    QStringList toolTip = itemToolTip(items.front());
    while (toolTip != QStringList({"Wavelark 2.0", ""}) && !deadline.hasExpired()) {
        QThread::msleep(100);
        toolTip = itemToolTip(items.front());
    }
    EXPECT_EQ(toolTip, QStringList({"Wavelark 2.0", ""}));
    EXPECT_EQ(itemProperty(items.front(), "Title").toString(), "Wavelark");

    ASSERT_TRUE(press(items.front(), "Activate"));
    EXPECT_TRUE(sway_.waitForWindowOf(player.processId()).has_value())
        << "the activation did not show the window";
    EXPECT_EQ(errorOutputSoFar(player), "");
}

INSTANTIATE_TEST_SUITE_P(Paths, TrayItemOnWayland, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& path) {
                             return path.param ? "ThroughXWayland" : "Natively";
                         });

// With no watcher there is no tray: To Tray leaves the window where the user can reach it (the
// compositor may ignore the minimising), and Qt has nothing to warn of.
TEST_F(TrayOnWayland, WithoutAWatcherToTrayKeepsTheWindowWithoutAWarning) {
    QProcess& player = startPlayerOn(false);
    ASSERT_TRUE(window_.has_value()) << "the window did not appear";
    EXPECT_FALSE(toTrayHides(player, 2000)) << "the window was hidden with no tray to come back by";
    EXPECT_EQ(errorOutputSoFar(player), "");
}

}  // namespace
