#include "desktop/mpris/mpris_root_adaptor.h"

#include "desktop/media_types.h"
#include "desktop/mpris/media_controls.h"
#include "ui/dispatcher.h"

MprisRootAdaptor::MprisRootAdaptor(QObject* object, MediaControls& controls, Dispatcher& dispatcher)
    : QDBusAbstractAdaptor(object), controls_(controls), dispatcher_(dispatcher) {}

QStringList MprisRootAdaptor::supportedMimeTypes() const {
    QStringList types;
    for (const std::string_view type : media_types::mimeTypes()) {
        types.append(QString::fromLatin1(type.data(), static_cast<qsizetype>(type.size())));
    }
    return types;
}

void MprisRootAdaptor::Raise() {
    dispatcher_.dispatch([this] { controls_.raise(); });
}

void MprisRootAdaptor::Quit() {
    dispatcher_.dispatch([this] { controls_.quit(); });
}
