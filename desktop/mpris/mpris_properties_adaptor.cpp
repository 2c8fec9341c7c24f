#include "desktop/mpris/mpris_properties_adaptor.h"

#include <QMetaClassInfo>
#include <QMetaProperty>

#include "desktop/mpris/mpris_object.h"

namespace {

constexpr char kInterfaceInfo[] = "D-Bus Interface";

// The property name of adaptor, or an invalid one.
QMetaProperty propertyOf(const QObject& adaptor, const QString& name) {
    const QMetaObject& meta = *adaptor.metaObject();
    const int index = meta.indexOfProperty(name.toLatin1().constData());
    return index >= QObject::staticMetaObject.propertyCount() ? meta.property(index)
                                                              : QMetaProperty();
}

}  // namespace

MprisPropertiesAdaptor::MprisPropertiesAdaptor(MprisObject* object)
    : QDBusAbstractAdaptor(object), object_(*object) {}

QObject* MprisPropertiesAdaptor::adaptorOf(const QString& interface) {
    for (QObject* child : object_.children()) {
        const QMetaObject& meta = *child->metaObject();
        const int info = meta.indexOfClassInfo(kInterfaceInfo);
        if (child != this && info >= 0 &&
            interface == QLatin1String(meta.classInfo(info).value())) {
            return child;
        }
    }
    object_.sendErrorReply(QDBusError::UnknownInterface,
                           QStringLiteral("No interface ") + interface);
    return nullptr;
}

QDBusVariant MprisPropertiesAdaptor::Get(const QString& interface_name,
                                         const QString& property_name) {
    QObject* adaptor = adaptorOf(interface_name);
    if (adaptor == nullptr) {
        return {};
    }
    const QMetaProperty property = propertyOf(*adaptor, property_name);
    if (!property.isValid()) {
        object_.sendErrorReply(QDBusError::UnknownProperty,
                               QStringLiteral("No property ") + property_name);
        return {};
    }
    return QDBusVariant(property.read(adaptor));
}

QVariantMap MprisPropertiesAdaptor::GetAll(const QString& interface_name) {
    QVariantMap all;
    QObject* adaptor = adaptorOf(interface_name);
    if (adaptor == nullptr) {
        return all;
    }
    const QMetaObject& meta = *adaptor->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i) {
        all.insert(QLatin1String(meta.property(i).name()), meta.property(i).read(adaptor));
    }
    return all;
}

void MprisPropertiesAdaptor::Set(const QString& interface_name, const QString& property_name,
                                 const QDBusVariant& value) {
    QObject* adaptor = adaptorOf(interface_name);
    if (adaptor == nullptr) {
        return;
    }
    const QMetaProperty property = propertyOf(*adaptor, property_name);
    if (!property.isValid()) {
        object_.sendErrorReply(QDBusError::UnknownProperty,
                               QStringLiteral("No property ") + property_name);
        return;
    }
    if (!property.isWritable()) {
        object_.sendErrorReply(QDBusError::PropertyReadOnly,
                               QStringLiteral("Property %1 is read-only").arg(property_name));
        return;
    }
    if (value.variant().metaType() != property.metaType()) {
        object_.sendErrorReply(QDBusError::InvalidArgs,
                               QStringLiteral("Property %1 takes a value of type %2")
                                   .arg(property_name, QLatin1String(property.typeName())));
        return;
    }
    property.write(adaptor, value.variant());
}
