#include "playlist/playlist_view.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "playlist/dropped_files.h"
#include "ui/qt_key_codes.h"

namespace {

MouseButton buttonOf(const QMouseEvent& event) {
    switch (event.button()) {
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        default:
            return MouseButton::Left;
    }
}

}  // namespace

PlaylistView::PlaylistView(QWidget* parent) : QListView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
}

void PlaylistView::showSelection(int row) {
    showing_ = true;
    const QModelIndex index = model() != nullptr ? model()->index(row, 0) : QModelIndex();
    if (index.isValid()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    } else if (selectionModel() != nullptr) {
        selectionModel()->clearSelection();
        selectionModel()->clearCurrentIndex();
    }
    showing_ = false;
}

void PlaylistView::followSelection() {
    if (selectionModel() == nullptr) {
        return;
    }
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        selectionModel()->clearCurrentIndex();
    } else {
        selectionModel()->setCurrentIndex(rows.first(), QItemSelectionModel::NoUpdate);
    }
}

// A press selects the line under it, and only that; a press in the empty area or a release
// changes nothing, and no modifier turns a press or Space into a deselection.
QItemSelectionModel::SelectionFlags PlaylistView::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
    if (!index.isValid() || (event != nullptr && event->type() == QEvent::MouseButtonRelease)) {
        return QItemSelectionModel::NoUpdate;
    }
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void PlaylistView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    // A press on the selected line changes no selection, but it is a click all the same.
    const bool alreadySelected = selectionModel()->isSelected(index);
    QListView::mousePressEvent(event);
    if (alreadySelected && onClicked) {
        onClicked(index.row());
    }
}

void PlaylistView::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    if (onMouseReleased) {
        onMouseReleased(buttonOf(*event));
    }
}

void PlaylistView::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && onDoubleClicked) {
        onDoubleClicked();
    }
}

void PlaylistView::keyPressEvent(QKeyEvent* event) {
    if (isContextMenuKey(*event)) {
        if (onContextMenuKey) {
            onContextMenuKey();
        }
        event->accept();
        return;
    }
    const int key = commandKeyOf(*event);
    if (key != 0 && onKeyDown) {
        onKeyDown(key);
    }
    // The command keys are not consumed: the list handles the key as it always does.
    QListView::keyPressEvent(event);
}

// From no current line Qt moves any key to the first line; End goes to the last, as from any
// other line.
QModelIndex PlaylistView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MoveEnd && !currentIndex().isValid() && model() != nullptr) {
        const int lines = model()->rowCount(rootIndex());
        if (lines > 0) {
            return model()->index(lines - 1, 0, rootIndex());
        }
    }
    return QListView::moveCursor(action, modifiers);
}

// Qt makes the first line current when the list gains the focus, where Space would select it.
void PlaylistView::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    followSelection();
}

// Qt's list tells an assistive technology that its new current line has the focus, even where
// the list has not: a track change would take a screen reader away from the slider or menu the
// user is on. Only while the list has the focus is its current line announced as focused.
void PlaylistView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (hasFocus()) {
        QListView::currentChanged(current, previous);
    } else {
        QAbstractItemView::currentChanged(current, previous);
    }
}

void PlaylistView::selectionChanged(const QItemSelection& selected,
                                    const QItemSelection& deselected) {
    QListView::selectionChanged(selected, deselected);
    if (showing_) {
        return;
    }
    // The accessibility interface selects a line by clearing the selection first and moves no
    // current line; only the line it then selects is the user's choice.
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return;
    }
    followSelection();
    if (onClicked) {
        onClicked(rows.first().row());
    }
}

void PlaylistView::setTakesFileDrops(bool on) {
    setAcceptDrops(on);
    viewport()->setAcceptDrops(on);
}

bool PlaylistView::acceptAsCopy(QDropEvent& event) const {
    if (!acceptDrops() || !event.possibleActions().testFlag(Qt::CopyAction) ||
        event.mimeData() == nullptr || !droppedFiles(*event.mimeData())) {
        event.ignore();
        return false;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

// The list's own drag handling is left out: it would look for a drop position among the lines,
// and new entries always go to the end.
void PlaylistView::dragEnterEvent(QDragEnterEvent* event) {
    acceptAsCopy(*event);
}

void PlaylistView::dragMoveEvent(QDragMoveEvent* event) {
    acceptAsCopy(*event);
}

void PlaylistView::dropEvent(QDropEvent* event) {
    if (!acceptAsCopy(*event)) {
        return;
    }
    // The data is read at the moment of the drop, not on entering.
    const std::optional<std::vector<std::string>> names = droppedFiles(*event->mimeData());
    if (names && onFilesDropped) {
        onFilesDropped(*names);
    }
}
