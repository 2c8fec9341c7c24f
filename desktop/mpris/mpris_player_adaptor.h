#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

#include "desktop/mpris/media_controls.h"

class Dispatcher;
class MprisObject;

// org.mpris.MediaPlayer2.Player: the transport, the track and the volume. Every call runs
// through the dispatcher, like a click, and starts what the player's own controls start.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    // Written out to say which properties announce their changes: all but Position, which
    // clients follow by themselves between seeks, and CanControl, which never changes.
    Q_CLASSINFO("D-Bus Introspection",
                "<interface name=\"org.mpris.MediaPlayer2.Player\">"
                "<method name=\"Next\"/>"
                "<method name=\"Previous\"/>"
                "<method name=\"Pause\"/>"
                "<method name=\"PlayPause\"/>"
                "<method name=\"Stop\"/>"
                "<method name=\"Play\"/>"
                "<method name=\"Seek\"><arg name=\"Offset\" type=\"x\" direction=\"in\"/></method>"
                "<method name=\"SetPosition\">"
                "<arg name=\"TrackId\" type=\"o\" direction=\"in\"/>"
                "<arg name=\"Position\" type=\"x\" direction=\"in\"/>"
                "</method>"
                "<method name=\"OpenUri\"><arg name=\"Uri\" type=\"s\" direction=\"in\"/></method>"
                "<signal name=\"Seeked\"><arg name=\"Position\" type=\"x\"/></signal>"
                "<property name=\"PlaybackStatus\" type=\"s\" access=\"read\"/>"
                "<property name=\"Rate\" type=\"d\" access=\"readwrite\"/>"
                "<property name=\"Metadata\" type=\"a{sv}\" access=\"read\">"
                "<annotation name=\"org.qtproject.QtDBus.QtTypeName\" value=\"QVariantMap\"/>"
                "</property>"
                "<property name=\"Volume\" type=\"d\" access=\"readwrite\"/>"
                "<property name=\"Position\" type=\"x\" access=\"read\">"
                "<annotation name=\"org.freedesktop.DBus.Property.EmitsChangedSignal\" "
                "value=\"false\"/>"
                "</property>"
                "<property name=\"MinimumRate\" type=\"d\" access=\"read\"/>"
                "<property name=\"MaximumRate\" type=\"d\" access=\"read\"/>"
                "<property name=\"CanGoNext\" type=\"b\" access=\"read\"/>"
                "<property name=\"CanGoPrevious\" type=\"b\" access=\"read\"/>"
                "<property name=\"CanPlay\" type=\"b\" access=\"read\"/>"
                "<property name=\"CanPause\" type=\"b\" access=\"read\"/>"
                "<property name=\"CanSeek\" type=\"b\" access=\"read\"/>"
                "<property name=\"CanControl\" type=\"b\" access=\"read\">"
                "<annotation name=\"org.freedesktop.DBus.Property.EmitsChangedSignal\" "
                "value=\"false\"/>"
                "</property>"
                "</interface>")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ rate CONSTANT)
    Q_PROPERTY(double MaximumRate READ rate CONSTANT)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl CONSTANT)

public:
    MprisPlayerAdaptor(MprisObject* object, MediaControls& controls, Dispatcher& dispatcher);

    // The properties whose changes are announced, as the introspection says: all that can
    // change but Position.
    QVariantMap changingProperties() const;

    // The properties as read from outside: after any pending open, so a reader never sees a
    // start half done.
    QString playbackStatus() const;
    QVariantMap metadata() const;
    qlonglong position() const;
    double volume() const { return settledStatus().volume; }
    void setVolume(double volume);
    // The player plays at normal speed only.
    double rate() const { return 1.0; }
    // Keeps the normal speed: a desktop may ask for another, which the player ignores.
    void setRate(double) {}
    bool canGoNext() const { return settledStatus().canGoNext; }
    bool canGoPrevious() const { return settledStatus().canGoPrevious; }
    bool canPlay() const { return settledStatus().canPlay; }
    bool canPause() const { return settledStatus().canPause; }
    bool canSeek() const { return settledStatus().canSeek; }
    bool canControl() const { return true; }

    // Tells the desktop where the position stands after a seek.
    void announceSeek();

public slots:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    // Moves the position by Offset microseconds.
    void Seek(qlonglong Offset);
    // Moves to Position microseconds of the track TrackId.
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position);
    // Appends a local file to the playlist and plays it.
    void OpenUri(const QString& Uri);

signals:
    void Seeked(qlonglong Position);

private:
    void run(MediaCommand command);
    MediaStatus settledStatus() const;

    MprisObject& object_;
    MediaControls& controls_;
    Dispatcher& dispatcher_;
};
