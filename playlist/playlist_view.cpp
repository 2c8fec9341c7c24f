#include "playlist/playlist_view.h"

#include <QKeyEvent>
#include <QMouseEvent>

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
    }
    showing_ = false;
}

void PlaylistView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        QListView::mousePressEvent(event);
    } else {
        setFocus(Qt::MouseFocusReason);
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
    const int key = commandKeyOf(*event);
    if (key != 0 && onKeyDown) {
        onKeyDown(key);
    }
    // The command keys are not consumed: the list handles the key as it always does.
    QListView::keyPressEvent(event);
}

void PlaylistView::selectionChanged(const QItemSelection& selected,
                                    const QItemSelection& deselected) {
    QListView::selectionChanged(selected, deselected);
    if (showing_ || !onSelectionChanged) {
        return;
    }
    const QModelIndexList rows = selectionModel()->selectedRows();
    onSelectionChanged(rows.isEmpty() ? -1 : rows.first().row());
}
