#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QMutex>
#include <QObject>
#include <QStringList>

// The desktop's status notifier watcher, as small as a host's: it owns the watcher's name on a
// bus, keeps the items that register, and says that a host shows them.
class StatusNotifierWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    explicit StatusNotifierWatcher(const QDBusConnection& bus);

    // Whether the watcher's object and name are on the bus.
    bool published() const { return published_; }
    // The items registered so far, each as the bus name and object path it registered with; asked
    // from any thread.
    QStringList registeredItems() const;
    static bool hostRegistered() { return true; }
    static int protocolVersion() { return 0; }

public slots:
    // An item names itself by its bus name (the object at /StatusNotifierItem) or by its path
    // (the object on the caller's connection).
    void RegisterStatusNotifierItem(const QString& service);
    // The host is the watcher itself, so another's registration changes nothing.
    void RegisterStatusNotifierHost(const QString& service);

signals:
    void StatusNotifierItemRegistered(const QString& item);
    void StatusNotifierItemUnregistered(const QString& item);
    void StatusNotifierHostRegistered();

private:
    QDBusConnection bus_;
    mutable QMutex itemsLock_;
    QStringList items_;
    bool published_ = false;
};
