/*
 * Records the tray items that programs register over D-Bus and announces each with a signal. The
 * object is registered before the service name, so whoever sees the name finds the object.
 */
#include "tests/wayland_process/status_notifier_watcher.h"

#include <QDBusMessage>
#include <QMutexLocker>

StatusNotifierWatcher::StatusNotifierWatcher(const QDBusConnection& bus) : bus_(bus) {
    published_ =
        bus_.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                QDBusConnection::ExportAllProperties) &&
        bus_.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

void StatusNotifierWatcher::RegisterStatusNotifierItem(const QString& service) {
    // "/Item" from the caller ":1.7" becomes ":1.7/Item"; "org.example.App" becomes
    // "org.example.App/StatusNotifierItem".
    const QString item = service.startsWith('/') ? message().service() + service
                                                 : service + QStringLiteral("/StatusNotifierItem");
    {
        const QMutexLocker lock(&itemsLock_);
        items_.append(item);
    }
    // Emitted after the lock is released, since a directly connected receiver calling
    // registeredItems() would otherwise deadlock on the non-recursive mutex.
    emit StatusNotifierItemRegistered(item);
}

QStringList StatusNotifierWatcher::registeredItems() const {
    const QMutexLocker lock(&itemsLock_);
    return items_;
}

void StatusNotifierWatcher::RegisterStatusNotifierHost(const QString&) {}
