#include "desktop/mpris/mpris_player_adaptor.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>
#include <string_view>

#include "desktop/mpris/mpris_object.h"
#include "playlist/dropped_files.h"
#include "ui/dispatcher.h"

namespace {

// The longest text sent of a title or a tag: more than a desktop's media widget shows on its
// line, and far less than a message on the bus may carry (a larger one makes the bus drop the
// player's connection, and with it the player's name).
constexpr std::size_t kLongestTextBytes = 1024;

// Text for the bus: bytes that are not UTF-8 become U+FFFD, so that what is sent is valid.
QString textOf(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The text, cut to at most kLongestTextBytes at the start of a character, with an ellipsis
// where it was cut: a widget still shows what plays.
QString shortTextOf(const std::string& text) {
    if (text.size() <= kLongestTextBytes) {
        return textOf(text);
    }
    std::size_t cut = kLongestTextBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return textOf(std::string_view(text).substr(0, cut)) + QChar(0x2026);
}

// The file's tags as the desktop's media widgets read them; a tag the file does not give is
// left out.
void insertTags(const MediaTags& tags, QVariantMap& metadata) {
    metadata.insert(QStringLiteral("xesam:title"), shortTextOf(tags.title));
    if (!tags.artist.empty()) {
        metadata.insert(QStringLiteral("xesam:artist"), QStringList{shortTextOf(tags.artist)});
    }
    if (!tags.album.empty()) {
        metadata.insert(QStringLiteral("xesam:album"), shortTextOf(tags.album));
    }
    if (!tags.genre.empty()) {
        metadata.insert(QStringLiteral("xesam:genre"), QStringList{shortTextOf(tags.genre)});
    }
    if (tags.trackNumber > 0) {
        metadata.insert(QStringLiteral("xesam:trackNumber"), tags.trackNumber);
    }
}

// The file: URL of an absolute path, every byte outside the unreserved characters and "/"
// percent-encoded, so that a name that is not UTF-8 keeps its bytes.
QString fileUrlOf(const std::string& path) {
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    return QStringLiteral("file://") + QString::fromLatin1(bytes.toPercentEncoding("/"));
}

QString playbackStatusOf(const MediaStatus& status) {
    switch (status.playback) {
        case MediaStatus::Playback::Playing:
            return QStringLiteral("Playing");
        case MediaStatus::Playback::Paused:
            return QStringLiteral("Paused");
        case MediaStatus::Playback::Stopped:
            break;
    }
    return QStringLiteral("Stopped");
}

QVariantMap metadataOf(const MediaStatus& status) {
    QVariantMap metadata{{QStringLiteral("mpris:trackid"),
                          QVariant::fromValue(QDBusObjectPath(textOf(status.trackId)))}};
    if (status.trackId == MediaStatus::kNoTrack) {
        return metadata;
    }
    // A path too long to be a file's is no URL a widget could use, and a shortened one would name
    // another file: it is left out.
    if (!status.filePath.empty() && status.filePath.size() <= list_format::kLongestEntry) {
        metadata.insert(QStringLiteral("xesam:url"), fileUrlOf(status.filePath));
    }
    insertTags(status.tags, metadata);
    if (status.lengthUs > 0) {
        metadata.insert(QStringLiteral("mpris:length"), static_cast<qlonglong>(status.lengthUs));
    }
    return metadata;
}

}  // namespace

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisObject* object, MediaControls& controls,
                                       Dispatcher& dispatcher)
    : QDBusAbstractAdaptor(object),
      object_(*object),
      controls_(controls),
      dispatcher_(dispatcher) {}

QVariantMap MprisPlayerAdaptor::changingProperties() const {
    const MediaStatus status = controls_.status();
    return {
        {QStringLiteral("PlaybackStatus"), playbackStatusOf(status)},
        {QStringLiteral("Metadata"), metadataOf(status)},
        {QStringLiteral("Volume"), status.volume},
        {QStringLiteral("CanGoNext"), status.canGoNext},
        {QStringLiteral("CanGoPrevious"), status.canGoPrevious},
        {QStringLiteral("CanPlay"), status.canPlay},
        {QStringLiteral("CanPause"), status.canPause},
        {QStringLiteral("CanSeek"), status.canSeek},
    };
}

MediaStatus MprisPlayerAdaptor::settledStatus() const {
    dispatcher_.settle();
    return controls_.status();
}

QString MprisPlayerAdaptor::playbackStatus() const {
    return playbackStatusOf(settledStatus());
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    return metadataOf(settledStatus());
}

qlonglong MprisPlayerAdaptor::position() const {
    dispatcher_.settle();
    return controls_.positionUs();
}

void MprisPlayerAdaptor::setVolume(double volume) {
    dispatcher_.dispatch([this, volume] { controls_.setVolume(volume); });
}

void MprisPlayerAdaptor::announceSeek() {
    emit Seeked(controls_.positionUs());
}

void MprisPlayerAdaptor::run(MediaCommand command) {
    dispatcher_.dispatch([this, command] { controls_.run(command); }, dispatchKindOf(command));
}

void MprisPlayerAdaptor::Play() {
    run(MediaCommand::Play);
}

void MprisPlayerAdaptor::Pause() {
    run(MediaCommand::Pause);
}

void MprisPlayerAdaptor::PlayPause() {
    run(MediaCommand::PlayPause);
}

void MprisPlayerAdaptor::Stop() {
    run(MediaCommand::Stop);
}

void MprisPlayerAdaptor::Next() {
    run(MediaCommand::Next);
}

void MprisPlayerAdaptor::Previous() {
    run(MediaCommand::Previous);
}

void MprisPlayerAdaptor::Seek(qlonglong Offset) {
    bool sought = false;
    dispatcher_.dispatch([&] { sought = controls_.seekBy(Offset); });
    if (sought) {
        announceSeek();
    }
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    bool sought = false;
    dispatcher_.dispatch(
        [&] { sought = controls_.setPosition(TrackId.path().toStdString(), Position); });
    if (sought) {
        announceSeek();
    }
}

void MprisPlayerAdaptor::OpenUri(const QString& Uri) {
    const QByteArray encoded = Uri.toUtf8();
    if (QUrl::fromEncoded(encoded).scheme() != QStringLiteral("file")) {
        object_.sendErrorReply(QDBusError::NotSupported,
                               QStringLiteral("Only file: URIs can be opened"));
        return;
    }
    const std::optional<std::string> path = localFilePathOf(encoded);
    if (!path) {
        object_.sendErrorReply(QDBusError::InvalidArgs,
                               QStringLiteral("Not a file on this computer: ") + Uri);
        return;
    }
    list_format::EntryFault fault = list_format::EntryFault::kNone;
    dispatcher_.dispatch([&] { fault = controls_.openFile(*path); }, Dispatcher::Kind::Step);
    if (fault != list_format::EntryFault::kNone) {
        object_.sendErrorReply(QDBusError::InvalidArgs,
                               QString::fromStdString(list_format::refusalOf(fault)));
    }
}
