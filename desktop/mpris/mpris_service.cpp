#include "desktop/mpris/mpris_service.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>

#include "desktop/mpris/mpris_player_adaptor.h"
#include "desktop/mpris/mpris_properties_adaptor.h"
#include "desktop/mpris/mpris_root_adaptor.h"

namespace {

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

}  // namespace

MprisService::MprisService(QDBusConnection connection, MediaControls& controls,
                           Dispatcher& dispatcher)
    : connection_(std::move(connection)) {
    new MprisRootAdaptor(&object_, controls, dispatcher);
    player_ = new MprisPlayerAdaptor(&object_, controls, dispatcher);
    new MprisPropertiesAdaptor(&object_);
}

MprisService::~MprisService() {
    if (published_) {
        connection_.unregisterService(QString::fromLatin1(kServiceName));
        connection_.unregisterObject(QString::fromLatin1(kObjectPath));
    }
}

bool MprisService::publish() {
    if (!connection_.isConnected() ||
        !connection_.registerObject(QString::fromLatin1(kObjectPath), &object_)) {
        return false;
    }
    // A player on its way out may hold the name still: this one queues for it, and the bus hands
    // it over when that one leaves.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> registered =
        connection_.interface()->registerService(QString::fromLatin1(kServiceName),
                                                 QDBusConnectionInterface::QueueService,
                                                 QDBusConnectionInterface::DontAllowReplacement);
    if (!registered.isValid() ||
        registered.value() == QDBusConnectionInterface::ServiceNotRegistered) {
        connection_.unregisterObject(QString::fromLatin1(kObjectPath));
        return false;
    }
    announced_ = player_->changingProperties();
    published_ = true;
    return true;
}

void MprisService::refresh() {
    if (!published_) {
        return;
    }
    const QVariantMap now = player_->changingProperties();
    QVariantMap changed;
    for (auto property = now.cbegin(); property != now.cend(); ++property) {
        if (announced_.value(property.key()) != property.value()) {
            changed.insert(property.key(), property.value());
        }
    }
    if (changed.isEmpty()) {
        return;
    }
    announced_ = now;
    QDBusMessage signal =
        QDBusMessage::createSignal(QString::fromLatin1(kObjectPath), kPropertiesInterface,
                                   QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << changed << QStringList();
    connection_.send(signal);
}

void MprisService::announceSeek() {
    if (published_) {
        player_->announceSeek();
    }
}
