#pragma once

#include <QDBusConnection>
#include <QVariantMap>

#include "desktop/mpris/mpris_object.h"

class Dispatcher;
class MediaControls;
class MprisPlayerAdaptor;

// The player on the session bus as org.mpris.MediaPlayer2.wavelark, so that the desktop's media
// controls find it. Without a bus the player goes on without it; with the name held by another
// connection (a player on its way out) it waits in the bus's queue for the name meanwhile.
class MprisService {
public:
    static constexpr const char* kServiceName = "org.mpris.MediaPlayer2.wavelark";
    static constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";

    MprisService(QDBusConnection connection, MediaControls& controls, Dispatcher& dispatcher);
    ~MprisService();
    MprisService(const MprisService&) = delete;
    MprisService& operator=(const MprisService&) = delete;

    // Puts the player on the bus, or in the queue for its name; returns false, leaving nothing
    // behind, when it cannot.
    bool publish();
    // Announces the properties that changed since the last announcement; run after every event.
    void refresh();
    // Announces that the position moved by a seek.
    void announceSeek();

private:
    QDBusConnection connection_;
    MprisObject object_;
    MprisPlayerAdaptor* player_;
    QVariantMap announced_;
    bool published_ = false;
};
