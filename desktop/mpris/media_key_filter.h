#pragma once

#include <QObject>
#include <initializer_list>
#include <optional>

#include "desktop/mpris/media_controls.h"

class Dispatcher;
class QKeyEvent;
class QWidget;

// The keyboard's media keys while one of the player's keyboard controls (the playlist view, the
// sliders) has the focus: each runs the media command of its name, as the desktop's media
// controls do. Elsewhere the desktop itself delivers them, through the player's bus service.
class MediaKeyFilter : public QObject {
    Q_OBJECT

public:
    MediaKeyFilter(MediaControls& controls, Dispatcher& dispatcher,
                   std::initializer_list<QWidget*> controlsWithKeys, QObject* parent = nullptr);

    // The media command of a key, if it is a media key.
    static std::optional<MediaCommand> commandOf(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MediaControls& controls_;
    Dispatcher& dispatcher_;
};
