#pragma once

#include <QObject>
#include <functional>

// Calls begin once, at the first sign that the user reaches for the player: the pointer moving over
// any of its windows, as it does from the moment it enters one, or else a key or mouse press in
// one. A user who reaches for the player is likely to play soon, and the engine can load
// meanwhile. Neither the window's activation, which every window manager gives a new window at
// once, nor the crossing into a window that maps under a resting pointer is such a sign: until
// then the player costs no more than its window.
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
