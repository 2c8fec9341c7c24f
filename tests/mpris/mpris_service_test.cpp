// The player's bus service on a bus of the test's own, driven as a desktop's media controls
// drive it, over a player on fakes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <memory>

#include "desktop/media_types.h"
#include "desktop/mpris/mpris_service.h"
#include "tests/media_controls/playing_controls.h"
#include "tests/support/private_bus.h"
#include "ui/dispatcher.h"

namespace {

const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

}  // namespace

// Keeps every signal it is connected to.
class SignalRecord : public QObject {
    Q_OBJECT

public:
    QList<QDBusMessage> messages;

public slots:
    void record(const QDBusMessage& message) { messages.append(message); }
};

namespace {

QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

class MprisServiceTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus_.isRunning()) << "dbus-daemon did not start";
        service_ = std::make_unique<MprisService>(connect("player"), f.controls, dispatcher);
        ASSERT_TRUE(service_->publish());
        client_ = connect("desktop");
        client_.connect(QString(), MprisService::kObjectPath, kProperties,
                        QStringLiteral("PropertiesChanged"), &changes, SLOT(record(QDBusMessage)));
        client_.connect(QString(), MprisService::kObjectPath, kPlayer, QStringLiteral("Seeked"),
                        &seeks, SLOT(record(QDBusMessage)));
        sync();
    }

    void TearDown() override {
        service_.reset();
        for (const QString& name : connections_) {
            QDBusConnection::disconnectFromBus(name);
        }
    }

    // A connection of its own to the test's bus.
    QDBusConnection connect(const QString& role) {
        static int count = 0;
        const QString name = role + QString::number(++count);
        connections_.append(name);
        return QDBusConnection::connectToBus(bus_.address(), name);
    }

    // Calls the player as a desktop does, letting the player answer meanwhile.
    QDBusMessage call(const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            MprisService::kServiceName, MprisService::kObjectPath, interface, method);
        message.setArguments(arguments);
        const QDBusMessage reply = client_.call(message, QDBus::BlockWithGui, 5000);
        QCoreApplication::processEvents();
        return reply;
    }

    QVariant property(const QString& interface, const QString& name) {
        const QDBusMessage reply = call(kProperties, QStringLiteral("Get"), {interface, name});
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    // Returns once every signal the player sent so far has been taken in: the player's reply to
    // a call comes after them.
    void sync() { property(kRoot, QStringLiteral("Identity")); }

    // The connection that holds the player's name now.
    QString nameOwner() const {
        return client_.interface()->serviceOwner(MprisService::kServiceName).value();
    }
    // The player of the fixture leaves the bus, as at its exit.
    void firstPlayerLeaves() { service_.reset(); }

    // The names of the properties each PropertiesChanged announced, and the values of the last.
    QList<QStringList> changedNames() const {
        QList<QStringList> names;
        for (const QDBusMessage& message : changes.messages) {
            names.append(sorted(changedValues(message).keys()));
        }
        return names;
    }
    static QVariantMap changedValues(const QDBusMessage& message) {
        EXPECT_EQ(message.arguments().value(0).toString(), kPlayer);
        EXPECT_TRUE(message.arguments().value(2).toStringList().isEmpty());
        return qdbus_cast<QVariantMap>(message.arguments().value(1));
    }

    PlayingControls f;
    RecordingErrorBox errors;
    int refreshes = 0;
    Dispatcher dispatcher{errors, [this] {
                              ++refreshes;
                              if (service_) {
                                  service_->refresh();
                              }
                          }};
    SignalRecord changes;
    SignalRecord seeks;

private:
    QTemporaryDir folder_;
    PrivateBus bus_{folder_.filePath(QStringLiteral("bus"))};
    QStringList connections_;
    std::unique_ptr<MprisService> service_;
    QDBusConnection client_{QString()};
};

TEST_F(MprisServiceTest, TheRootInterfaceNamesThePlayerAndWhatItOpens) {
    QStringList types;
    for (const std::string_view type : media_types::mimeTypes()) {
        types.append(QString::fromLatin1(type.data(), type.size()));
    }
    EXPECT_EQ(types.size(), 23);
    EXPECT_EQ(property(kRoot, "Identity").toString(), "Wavelark");
    EXPECT_EQ(property(kRoot, "DesktopEntry").toString(), "wavelark");
    EXPECT_TRUE(property(kRoot, "CanQuit").toBool());
    EXPECT_TRUE(property(kRoot, "CanRaise").toBool());
    EXPECT_FALSE(property(kRoot, "HasTrackList").toBool());
    EXPECT_EQ(property(kRoot, "SupportedUriSchemes").toStringList(), QStringList{"file"});
    EXPECT_EQ(property(kRoot, "SupportedMimeTypes").toStringList(), types);
}

TEST_F(MprisServiceTest, QuitClosesAndRaiseShowsTheWindow) {
    call(kRoot, "Raise");
    call(kRoot, "Quit");
    EXPECT_EQ(f.fakeWindow.calls, (std::vector<std::string>{"showAndRaise", "close"}));
}

TEST_F(MprisServiceTest, MethodsRunThroughTheDispatcherUnderTheCommandFlags) {
    const int before = refreshes;
    EXPECT_EQ(call(kPlayer, "Next").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(f.player.CurrentNumber, "3");
    EXPECT_EQ(refreshes, before + 1) << "the view did not refresh after the call";

    f.player.Flags.Prev = false;
    EXPECT_EQ(call(kPlayer, "Previous").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(f.player.CurrentNumber, "3");

    f.player.Flags.Prev = true;
    call(kPlayer, "Previous");
    EXPECT_EQ(f.player.CurrentNumber, "2");
    EXPECT_TRUE(errors.shown.empty());
}

TEST_F(MprisServiceTest, OpenUriTakesLocalFilesOnlyAndRefusesTheRestWithAnError) {
    const struct {
        const char* uri;
        const char* error;
    } refused[] = {
        {"http://example.com/a.mp3", "org.freedesktop.DBus.Error.NotSupported"},
        {"/music/d.wav", "org.freedesktop.DBus.Error.NotSupported"},
        {"file://elsewhere.example/music/d.wav", "org.freedesktop.DBus.Error.InvalidArgs"},
        {"file:///music/d.wav?part=2", "org.freedesktop.DBus.Error.InvalidArgs"},
        {"file:music/d.wav", "org.freedesktop.DBus.Error.InvalidArgs"},
        {"file:///music/d%0A.wav", "org.freedesktop.DBus.Error.InvalidArgs"},
        {"file:///music/d%0D.wav", "org.freedesktop.DBus.Error.InvalidArgs"},
    };
    const auto before = f.snapshot();
    for (const auto& c : refused) {
        SCOPED_TRACE(c.uri);
        const QDBusMessage reply = call(kPlayer, "OpenUri", {QString::fromUtf8(c.uri)});
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(reply.errorName(), c.error);
    }
    EXPECT_EQ(f.snapshot(), before);
    // The error says what the name holds that an entry cannot.
    const struct {
        QString uri;
        QString said;
    } faults[] = {
        {"file:///music/d%0A.wav", "A file name with a line break cannot be a playlist entry"},
        {"file:///music/d%00.wav", "A file name with a NUL byte cannot be a playlist entry"},
        {"file:///" + QString(5000, 'n') + ".wav",
         "A file name longer than 4,095 bytes cannot be a playlist entry"},
    };
    for (const auto& c : faults) {
        EXPECT_EQ(call(kPlayer, "OpenUri", {c.uri}).errorMessage(), c.said);
    }
    EXPECT_EQ(f.snapshot(), before);

    const std::string added = "/music/d e\xff.wav";
    f.device.lengths[added] = 1000;
    EXPECT_EQ(call(kPlayer, "OpenUri", {"file:///music/d%20e%FF.wav"}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(f.paths().back(), added);
    EXPECT_EQ(f.device.opened.back(), added);
    EXPECT_EQ(f.player.CurrentNumber, "4");
}

// A line as long as a stored List.wl may hold is described in what the bus carries and a widget
// shows: the title cut at a character with an ellipsis, no URL that would name another file.
TEST_F(MprisServiceTest, AHugeLineIsDescribedByAShortenedTitleAndNoUrl) {
    std::string huge = "/music/";
    for (int i = 0; i < 50'000; ++i) {
        huge += "\xC3\xA9";
    }
    f.player.PathList.append(huge);
    f.player.RebuildViewList();
    f.device.lengths[huge] = 1500;
    f.player.ViewList.select(3);
    f.player.ListBox1Click();
    f.player.Label2Click();
    const QVariantMap metadata = qdbus_cast<QVariantMap>(property(kPlayer, "Metadata"));
    EXPECT_FALSE(metadata.contains("xesam:url"));
    const QString title = metadata.value("xesam:title").toString();
    EXPECT_LE(title.toUtf8().size(), 1024 + 3);
    EXPECT_TRUE(title.endsWith(QChar(0x2026)));
    EXPECT_FALSE(title.contains(QChar(0xFFFD)));
    EXPECT_TRUE(QString::fromUtf8(huge.substr(7)).startsWith(title.chopped(1)));
}

TEST_F(MprisServiceTest, TheTrackIsDescribedWithItsLineItsFileAndItsLength) {
    f.player.PathList.append("/music/d e\xff.wav");
    f.player.RebuildViewList();
    f.device.lengths["/music/d e\xff.wav"] = 1500;
    f.player.ViewList.select(3);
    f.player.ListBox1Click();
    f.player.Label2Click();
    const QVariantMap metadata = qdbus_cast<QVariantMap>(property(kPlayer, "Metadata"));
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(),
              "/org/wavelark/Track/4");
    EXPECT_EQ(metadata.value("xesam:url").toString(), "file:///music/d%20e%FF.wav");
    EXPECT_EQ(metadata.value("xesam:title").toString(), QString::fromUtf8("d e\uFFFD.wav"));
    EXPECT_EQ(metadata.value("mpris:length").toLongLong(), 1'500'000);
    EXPECT_EQ(sorted(metadata.keys()),
              (QStringList{"mpris:length", "mpris:trackid", "xesam:title", "xesam:url"}))
        << "a file without tags has none";

    f.run(1000);
    EXPECT_EQ(property(kPlayer, "Position").toLongLong(), 1'000'000);
    EXPECT_EQ(property(kPlayer, "PlaybackStatus").toString(), "Playing");
}

// Tags are outside input: what the bus cannot carry of them is cut or left out, as of the title.
TEST_F(MprisServiceTest, TheTrackIsDescribedWithTheFilesTags) {
    std::string huge;
    for (int i = 0; i < 50'000; ++i) {
        huge += "\xC3\xA9";
    }
    f.device.tags["/music/c.wav"] = {.title = "Third \xff Song",
                                     .artist = huge,
                                     .album = "Record",
                                     .genre = "Jazz",
                                     .trackNumber = 7};
    call(kPlayer, "Next");
    QVariantMap metadata = qdbus_cast<QVariantMap>(property(kPlayer, "Metadata"));
    EXPECT_EQ(metadata.value("xesam:title").toString(), QString::fromUtf8("Third \uFFFD Song"));
    const QStringList artists = metadata.value("xesam:artist").toStringList();
    ASSERT_EQ(artists.size(), 1);
    EXPECT_LE(artists[0].toUtf8().size(), 1024 + 3);
    EXPECT_TRUE(artists[0].endsWith(QChar(0x2026)));
    EXPECT_EQ(metadata.value("xesam:album").toString(), "Record");
    EXPECT_EQ(metadata.value("xesam:genre").toStringList(), QStringList{"Jazz"});
    EXPECT_EQ(metadata.value("xesam:trackNumber").metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(metadata.value("xesam:trackNumber").toInt(), 7);

    f.device.tags["/music/a.wav"] = {.genre = "Folk"};
    call(kPlayer, "Next");
    metadata = qdbus_cast<QVariantMap>(property(kPlayer, "Metadata"));
    EXPECT_EQ(metadata.value("xesam:title").toString(), "a.wav");
    EXPECT_EQ(metadata.value("xesam:genre").toStringList(), QStringList{"Folk"});
    EXPECT_FALSE(metadata.contains("xesam:artist") || metadata.contains("xesam:album") ||
                 metadata.contains("xesam:trackNumber"));
}

TEST_F(MprisServiceTest, VolumeIsTheSliderAndSettingItMovesTheSlider) {
    f.player.SetVolumeSliderValue(51);
    EXPECT_DOUBLE_EQ(property(kPlayer, "Volume").toDouble(), 0.2);
    const QDBusMessage reply =
        call(kProperties, "Set", {kPlayer, "Volume", QVariant::fromValue(QDBusVariant(1.0))});
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(f.player.VolumeSlider.value, 255);
    EXPECT_EQ(f.volume.calls.back(), 255);
}

// Properties are set with a value of their own type only: the bus is typed, and a client that
// sends another has it wrong.
TEST_F(MprisServiceTest, APropertySetWithAnotherTypeIsRefusedAndRateStaysNormal) {
    f.player.SetVolumeSliderValue(51);
    const struct {
        const char* interface;
        const char* name;
        QVariant value;
        const char* error;  // nullptr for none
    } cases[] = {
        {"org.mpris.MediaPlayer2.Player", "Volume", QStringLiteral("1.0"),
         "org.freedesktop.DBus.Error.InvalidArgs"},
        {"org.mpris.MediaPlayer2.Player", "Volume", 1, "org.freedesktop.DBus.Error.InvalidArgs"},
        {"org.mpris.MediaPlayer2.Player", "Volume", true, "org.freedesktop.DBus.Error.InvalidArgs"},
        {"org.mpris.MediaPlayer2.Player", "Rate", 1, "org.freedesktop.DBus.Error.InvalidArgs"},
        {"org.mpris.MediaPlayer2.Player", "Rate", 2.0, nullptr},
        {"org.mpris.MediaPlayer2.Player", "Rate", 0.0, nullptr},
        {"org.mpris.MediaPlayer2.Player", "Rate", 1.0, nullptr},
        {"org.mpris.MediaPlayer2.Player", "PlaybackStatus", QStringLiteral("Stopped"),
         "org.freedesktop.DBus.Error.PropertyReadOnly"},
        {"org.mpris.MediaPlayer2", "Identity", QStringLiteral("Other"),
         "org.freedesktop.DBus.Error.PropertyReadOnly"},
        {"org.mpris.MediaPlayer2.Player", "Shuffle", true,
         "org.freedesktop.DBus.Error.UnknownProperty"},
        {"org.mpris.MediaPlayer2.TrackList", "Tracks", QStringList(),
         "org.freedesktop.DBus.Error.UnknownInterface"},
    };
    const auto before = f.snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " as " + c.value.typeName());
        const QDBusMessage reply =
            call(kProperties, "Set",
                 {QString::fromLatin1(c.interface), QString::fromLatin1(c.name),
                  QVariant::fromValue(QDBusVariant(c.value))});
        if (c.error != nullptr) {
            EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
            EXPECT_EQ(reply.errorName(), c.error);
        } else {
            EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
                << reply.errorMessage().toStdString();
        }
    }
    EXPECT_EQ(f.snapshot(), before);
    EXPECT_EQ(property(kPlayer, "Rate").toDouble(), 1.0);
    EXPECT_EQ(property(kPlayer, "Rate").metaType(), QMetaType::fromType<double>());

    const QDBusMessage all = call(kProperties, "GetAll", {kPlayer});
    ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage) << all.errorMessage().toStdString();
    const QVariantMap values = qdbus_cast<QVariantMap>(all.arguments().value(0));
    EXPECT_EQ(values.value("PlaybackStatus").toString(), "Playing");
    EXPECT_DOUBLE_EQ(values.value("Volume").toDouble(), 0.2);
    EXPECT_EQ(values.size(), 13);
    EXPECT_EQ(call(kProperties, "Get", {kPlayer, "Shuffle"}).errorName(),
              "org.freedesktop.DBus.Error.UnknownProperty");
}

// What the introspection tells of each property of the player's interface.
struct IntrospectedProperty {
    QString type;
    QString access;
    QString emitsChange;  // the annotation, "" without one
    bool operator==(const IntrospectedProperty&) const = default;
};

QMap<QString, IntrospectedProperty> introspectedPlayerProperties(const QString& xml) {
    QMap<QString, IntrospectedProperty> properties;
    QXmlStreamReader reader(xml);
    bool inPlayer = false;
    QString current;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == QLatin1String("interface")) {
            inPlayer = attributes.value("name") == kPlayer;
        } else if (inPlayer && reader.name() == QLatin1String("property")) {
            current = attributes.value("name").toString();
            properties[current] = {attributes.value("type").toString(),
                                   attributes.value("access").toString(), QString()};
        } else if (inPlayer && reader.name() == QLatin1String("annotation") &&
                   attributes.value("name") ==
                       QLatin1String("org.freedesktop.DBus.Property.EmitsChangedSignal")) {
            properties[current].emitsChange = attributes.value("value").toString();
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return properties;
}

TEST_F(MprisServiceTest, TheIntrospectionSaysWhichPropertiesAnnounceTheirChanges) {
    const QDBusMessage reply = call("org.freedesktop.DBus.Introspectable", "Introspect");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    const QString xml = reply.arguments().value(0).toString();
    EXPECT_EQ(xml.count(QStringLiteral("name=\"org.freedesktop.DBus.Properties\"")), 1);
    const QMap<QString, IntrospectedProperty> expected{
        {"PlaybackStatus", {"s", "read", ""}},  {"Rate", {"d", "readwrite", ""}},
        {"Metadata", {"a{sv}", "read", ""}},    {"Volume", {"d", "readwrite", ""}},
        {"Position", {"x", "read", "false"}},   {"MinimumRate", {"d", "read", ""}},
        {"MaximumRate", {"d", "read", ""}},     {"CanGoNext", {"b", "read", ""}},
        {"CanGoPrevious", {"b", "read", ""}},   {"CanPlay", {"b", "read", ""}},
        {"CanPause", {"b", "read", ""}},        {"CanSeek", {"b", "read", ""}},
        {"CanControl", {"b", "read", "false"}},
    };
    const QMap<QString, IntrospectedProperty> introspected = introspectedPlayerProperties(xml);
    EXPECT_EQ(introspected.keys(), expected.keys());
    for (const QString& name : expected.keys()) {
        EXPECT_EQ(introspected.value(name), expected.value(name)) << name.toStdString();
    }
    // Every property the introspection names is one the player serves, and the other way round.
    const QVariantMap values =
        qdbus_cast<QVariantMap>(call(kProperties, "GetAll", {kPlayer}).arguments().value(0));
    EXPECT_EQ(sorted(values.keys()), sorted(introspected.keys()));
}

TEST_F(MprisServiceTest, PropertiesChangedAnnouncesOnlyWhatChangedAndNeverThePosition) {
    f.run(2000);
    dispatcher.dispatch([] {});
    sync();
    EXPECT_TRUE(changes.messages.isEmpty()) << "announced a change where there was none";

    call(kPlayer, "Pause");
    sync();
    ASSERT_EQ(changedNames(), (QList<QStringList>{{"PlaybackStatus"}}));
    EXPECT_EQ(changedValues(changes.messages.back()).value("PlaybackStatus").toString(), "Paused");

    dispatcher.dispatch([this] { f.player.SetVolumeSliderValue(255); });
    sync();
    ASSERT_EQ(changedNames().size(), 2);
    EXPECT_EQ(changedNames().back(), QStringList{"Volume"});
    EXPECT_DOUBLE_EQ(changedValues(changes.messages.back()).value("Volume").toDouble(), 1.0);

    call(kPlayer, "Next");
    sync();
    ASSERT_EQ(changedNames().size(), 3);
    EXPECT_EQ(changedNames().back(), (QStringList{"Metadata", "PlaybackStatus"}));

    dispatcher.dispatch([this] { f.player.Flags.Next = false; });
    sync();
    ASSERT_EQ(changedNames().size(), 4);
    EXPECT_EQ(changedNames().back(), QStringList{"CanGoNext"});
}

TEST_F(MprisServiceTest, SeekedFollowsEverySeekWithTheNewPosition) {
    call(kPlayer, "Seek", {qlonglong{5'000'000}});
    call(kPlayer, "SetPosition",
         {QVariant::fromValue(QDBusObjectPath("/org/wavelark/Track/2")), qlonglong{20'000'000}});
    // A position in another track is stale and moves nothing.
    call(kPlayer, "SetPosition",
         {QVariant::fromValue(QDBusObjectPath("/org/wavelark/Track/1")), qlonglong{1'000'000}});
    sync();
    ASSERT_EQ(seeks.messages.size(), 2);
    EXPECT_EQ(seeks.messages[0].arguments().value(0).toLongLong(), 5'000'000);
    EXPECT_EQ(seeks.messages[1].arguments().value(0).toLongLong(), 20'000'000);
    EXPECT_EQ(f.device.Position(), 20000);
}

// A player that starts while the last one is still on its way out gets the name once that one
// has left, rather than stay off the bus for its whole session.
TEST_F(MprisServiceTest, ASecondPlayerQueuesForTheNameAndHasItOnceTheFirstLeaves) {
    QDBusConnection second = connect("second");
    MprisService other(second, f.controls, dispatcher);
    EXPECT_TRUE(other.publish());
    EXPECT_NE(nameOwner(), second.baseService());
    other.refresh();

    firstPlayerLeaves();
    EXPECT_EQ(nameOwner(), second.baseService());
    EXPECT_TRUE(errors.shown.empty());
}

TEST_F(MprisServiceTest, WithoutABusThePlayerStaysOffIt) {
    QDBusConnection none =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), "none");
    EXPECT_FALSE(MprisService(none, f.controls, dispatcher).publish());
    QDBusConnection::disconnectFromBus("none");
    EXPECT_TRUE(errors.shown.empty());
}

}  // namespace

#include "mpris_service_test.moc"
