#pragma once

#include <QObject>
#include <functional>

// Calls begin once, at the user's first key or mouse press in any of the player's windows: a user
// who reaches for the player is likely to play soon, and the engine can load meanwhile. Until then
// the player costs no more than its window.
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
