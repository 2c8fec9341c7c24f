#pragma once

#include <QObject>
#include <functional>

// Calls begin once, at the first sign that the user reaches for the player: the pointer entering
// any of its windows, or else a key or mouse press in one. A user who reaches for the player is
// likely to play soon, and the engine can load meanwhile. The window's activation is no such sign,
// since every window manager gives it to a new window at once: until then the player costs no
// more than its window.
class EngineWarmUp : public QObject {
public:
    explicit EngineWarmUp(std::function<void()> begin);
    ~EngineWarmUp() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopWatching();

    std::function<void()> begin_;
    bool watching_ = true;
};
