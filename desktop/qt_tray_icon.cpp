#include "desktop/qt_tray_icon.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <optional>
#include <string>

#include "ui/dispatcher.h"
#include "ui/picture_file.h"
#include "ui/plain_tooltip.h"
#include "ui/player.h"

namespace {

constexpr std::size_t kTooltipCharacters = 63;
// How long the icon's first showing waits for the status notifier watcher's answer.
constexpr int kWatcherAnswerMs = 1000;

// The button whose press over the icon the activation reports.
std::optional<MouseButton> pressedButton(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            return MouseButton::Left;
        case QSystemTrayIcon::Context:
            return MouseButton::Right;
        case QSystemTrayIcon::MiddleClick:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

// The icon at 32 px and, for a tray on a screen of twice the density, at 64.
QIcon trayPicture() {
    QIcon picture;
    for (const QString& path :
         {QStringLiteral(":/assets/tray_icon.png"), QStringLiteral(":/assets/tray_icon@2x.png")}) {
        picture.addPixmap(QPixmap::fromImage(picture_file::read(path)));
    }
    return picture;
}

// Whether the desktop's status notifier watcher has a host registered: where it has, Qt makes a
// tray icon the notifier's item on X too, and embeds none in a tray.
bool statusNotifierHostRegistered() {
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusMessage get = QDBusMessage::createMethodCall(
        watcher, QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(get, QDBus::Block, kWatcherAnswerMs);
    return reply.type() == QDBusMessage::ReplyMessage &&
           reply.arguments().value(0).value<QDBusVariant>().variant().toBool();
}

// Whether a tray icon built now is the status notifier's item: off X it can be nothing else.
bool iconIsNotifierItem() {
    return QGuiApplication::platformName() != QStringLiteral("xcb") ||
           statusNotifierHostRegistered();
}

}  // namespace

QtTrayIcon::QtTrayIcon(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}

QSystemTrayIcon& QtTrayIcon::icon() {
    if (!icon_) {
        notifierItem_ = iconIsNotifierItem();
        icon_ = std::make_unique<QSystemTrayIcon>(trayPicture());
        icon_->setToolTip(tooltip_);
        QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                         [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
    }
    return *icon_;
}

bool QtTrayIcon::available() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::setIconVisible(bool visible) {
    // An icon not built yet is hidden already.
    if (visible || icon_) {
        icon().setVisible(visible);
    }
}

void QtTrayIcon::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void QtTrayIcon::setHint(const std::string& hint) {
    tooltip_ = tooltipOf(hint);
    if (icon_) {
        icon_->setToolTip(tooltip_);
    }
}

void QtTrayIcon::HideMainForm() {
    // An unmapped window has no taskbar entry either.
    window_->hide();
}

QString QtTrayIcon::tooltipOf(const std::string& hint) {
    const std::u32string characters =
        QString::fromUtf8(hint.data(), static_cast<qsizetype>(hint.size())).toStdU32String();
    return plainToolTip(QString::fromStdU32String(characters.substr(0, kTooltipCharacters)));
}

void QtTrayIcon::activated(QSystemTrayIcon::ActivationReason reason) {
    if (!enabled_ || player_ == nullptr) {
        return;
    }
    if (reason == QSystemTrayIcon::DoubleClick ||
        (reason == QSystemTrayIcon::Trigger && notifierItem_)) {
        dispatcher_.dispatch([this] { player_->CoolTrayIcon1DblClick(); });
    } else if (const std::optional<MouseButton> button = pressedButton(reason)) {
        dispatcher_.dispatch([this, button] { player_->CoolTrayIcon1MouseDown(*button); });
    }
}
