#pragma once

#include <QDBusContext>
#include <QObject>

// The object the adaptors serve at the player's path. Qt D-Bus keeps the context of the call
// being answered on it, not on the adaptor, so an adaptor replies with an error through it.
class MprisObject : public QObject, public QDBusContext {
    Q_OBJECT
};
