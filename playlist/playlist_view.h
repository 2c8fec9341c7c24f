#pragma once

#include <QListView>
#include <functional>
#include <string>
#include <vector>

#include "ui/key_codes.h"

// The playlist view, a single-selection list box. It reports the user's clicks and keys; the main
// window routes them into the player. Only the left button selects a line, and nothing the user
// does removes the selection; the list keeps no current line apart from the selected one. While it
// takes file drops, it accepts local files and folders from a file manager, as a copy only.
class PlaylistView : public QListView {
    Q_OBJECT

public:
    explicit PlaylistView(QWidget* parent = nullptr);

    // The user chose a line: a left press on it (selected before or not), or a key moved there.
    std::function<void(int row)> onClicked;
    std::function<void(MouseButton button)> onMouseReleased;
    std::function<void()> onDoubleClicked;
    std::function<void(int key)> onKeyDown;
    // The context-menu key was pressed (the Menu key, or Shift+F10).
    std::function<void()> onContextMenuKey;
    // The full paths of the files and folders dropped, in the order delivered.
    std::function<void(const std::vector<std::string>& names)> onFilesDropped;

    // Shows row as the selected line (or none for -1) without reporting it as the user's choice.
    void showSelection(int row);
    // Starts or stops taking file drops.
    void setTakesFileDrops(bool on);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    // Makes the current line the selected one, or none.
    void followSelection();
    // Accepts a drag of local files as a copy, or refuses it with the no-drop cursor.
    bool acceptAsCopy(QDropEvent& event) const;

    bool showing_ = false;
};
