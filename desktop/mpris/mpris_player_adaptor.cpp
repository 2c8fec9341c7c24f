#include "desktop/mpris/mpris_player_adaptor.h"

#include <QByteArray>
#include <QUrl>

#include "desktop/mpris/mpris_object.h"
#include "playlist/dropped_files.h"
#include "ui/dispatcher.h"

namespace {

QString textOf(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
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
    if (!status.filePath.empty()) {
        metadata.insert(QStringLiteral("xesam:url"), fileUrlOf(status.filePath));
    }
    metadata.insert(QStringLiteral("xesam:title"), textOf(status.title));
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
    bool taken = false;
    dispatcher_.dispatch([&] { taken = controls_.openFile(*path); }, Dispatcher::Kind::Step);
    if (!taken) {
        object_.sendErrorReply(
            QDBusError::InvalidArgs,
            QStringLiteral("A file name with a line break cannot be a playlist entry"));
    }
}
