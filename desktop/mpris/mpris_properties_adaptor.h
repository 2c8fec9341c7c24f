#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusVariant>
#include <QVariantMap>

class MprisObject;

// org.freedesktop.DBus.Properties over the player's other interfaces, in place of Qt's own: a
// value of another type than the property's is refused with InvalidArgs, where Qt would convert
// a number or a truth value on its own and answer any other type with an internal error.
class MprisPropertiesAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.DBus.Properties")
    // Qt describes the interface already, with the PropertiesChanged that MprisService sends.
    Q_CLASSINFO("D-Bus Introspection", " ")

public:
    explicit MprisPropertiesAdaptor(MprisObject* object);

public slots:
    // Reads one property of an interface.
    QDBusVariant Get(const QString& interface_name, const QString& property_name);
    // Reads every property of an interface.
    QVariantMap GetAll(const QString& interface_name);
    // Writes a property that can be written, with a value of its own type only.
    void Set(const QString& interface_name, const QString& property_name,
             const QDBusVariant& value);

private:
    // The adaptor serving interface, or nullptr after answering that there is none.
    QObject* adaptorOf(const QString& interface);

    MprisObject& object_;
};
