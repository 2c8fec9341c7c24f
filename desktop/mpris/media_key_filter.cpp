#include "desktop/mpris/media_key_filter.h"

#include <QKeyEvent>
#include <QWidget>

#include "ui/dispatcher.h"

MediaKeyFilter::MediaKeyFilter(MediaControls& controls, Dispatcher& dispatcher,
                               std::initializer_list<QWidget*> controlsWithKeys, QObject* parent)
    : QObject(parent), controls_(controls), dispatcher_(dispatcher) {
    for (QWidget* control : controlsWithKeys) {
        control->installEventFilter(this);
    }
}

std::optional<MediaCommand> MediaKeyFilter::commandOf(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_MediaPlay:
            return MediaCommand::Play;
        case Qt::Key_MediaPause:
            return MediaCommand::Pause;
        case Qt::Key_MediaTogglePlayPause:
            return MediaCommand::PlayPause;
        case Qt::Key_MediaStop:
            return MediaCommand::Stop;
        case Qt::Key_MediaNext:
            return MediaCommand::Next;
        case Qt::Key_MediaPrevious:
            return MediaCommand::Previous;
        default:
            return std::nullopt;
    }
}

// A media key runs its command once when pressed; a held key does not toggle Play and Pause
// back and forth with every repeat. The control never sees it.
bool MediaKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return QObject::eventFilter(watched, event);
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const std::optional<MediaCommand> command = commandOf(key);
    if (!command) {
        return false;
    }
    if (event->type() == QEvent::KeyPress && !key.isAutoRepeat()) {
        dispatcher_.dispatch([this, command] { controls_.run(*command); },
                             dispatchKindOf(*command));
    }
    return true;
}
