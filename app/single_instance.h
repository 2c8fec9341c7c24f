#pragma once

#include <QString>
#include <functional>
#include <memory>

class ShowRequestServer;

// Makes sure only one player runs for a user. The running player holds an advisory lock on a file
// in the user's runtime directory, which the kernel releases however the process ends, and listens
// on a local socket beside it; a second start asks it to show itself and ends.
class SingleInstance {
public:
    // The user's runtime directory: $XDG_RUNTIME_DIR, or Qt's private fallback when it is unset.
    static QString runtimeDirectory();

    explicit SingleInstance(const QString& runtimeDirectory);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the instance lock; false when another player holds it.
    bool acquire();
    // Asks the running player to show its main window; false when it could not be reached.
    bool askRunningPlayerToShow() const;
    // Starts answering show requests of later starts; call after acquire().
    void listen(std::function<void()> onShowRequested);

private:
    QString lockPath_;
    QString socketPath_;
    int lockFd_ = -1;
    std::unique_ptr<ShowRequestServer> server_;
};
