#pragma once

#include <QListView>
#include <functional>
#include <string>
#include <vector>

#include "ui/key_codes.h"

// The playlist view. It reports the user's selections, clicks and keys; the main window routes
// them into the player. Only the left button selects a line, as in a list box. While it takes file
// drops, it accepts local files and folders from a file manager, as a copy only.
class PlaylistView : public QListView {
    Q_OBJECT

public:
    explicit PlaylistView(QWidget* parent = nullptr);

    std::function<void(int row)> onSelectionChanged;
    std::function<void(MouseButton button)> onMouseReleased;
    std::function<void()> onDoubleClicked;
    std::function<void(int key)> onKeyDown;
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
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    // Accepts a drag of local files as a copy, or refuses it with the no-drop cursor.
    bool acceptAsCopy(QDropEvent& event) const;

    bool showing_ = false;
};
