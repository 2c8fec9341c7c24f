#pragma once

#include <QProcess>
#include <QString>

// A session bus of the test's own: a dbus-daemon listening on a socket the test names, so that
// nothing the test starts reaches the machine's session bus. The daemon ends with the object.
class PrivateBus {
public:
    // Who may connect: like any session bus, only the daemon's own user; or every user, for a
    // test that runs as root and starts the programs on the bus as another.
    enum class Users { Owner, Everyone };

    explicit PrivateBus(const QString& socketPath, Users users = Users::Owner);
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Whether the daemon has started and listens.
    bool isRunning() const { return !address_.isEmpty(); }
    // The bus's address, as DBUS_SESSION_BUS_ADDRESS gives it.
    const QString& address() const { return address_; }

    static QString addressOf(const QString& socketPath);

private:
    QProcess daemon_;
    QString address_;
};
