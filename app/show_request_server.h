#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QSocketNotifier;

// Listens on a local socket that only the user may reach and calls onShow for every line "show"
// a client sends. A plain socket with the event loop's notifiers: the player needs no network
// library for it.
class ShowRequestServer : public QObject {
public:
    ShowRequestServer(const QString& socketPath, std::function<void()> onShow);
    // Removes the socket: call while the instance lock is still held.
    ~ShowRequestServer() override;

    bool listening() const { return listener_ >= 0; }

private:
    struct Client {
        std::unique_ptr<QSocketNotifier> notifier;
        std::string pending;
    };

    void acceptClients();
    // Reads what the client has sent; ends the connection at its end or on an error.
    void readFrom(int fd);

    QByteArray path_;
    std::function<void()> onShow_;
    int listener_ = -1;
    std::unique_ptr<QSocketNotifier> listenerNotifier_;
    std::map<int, Client> clients_;
};
