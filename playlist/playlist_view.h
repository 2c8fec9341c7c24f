#pragma once

#include <QListView>
#include <functional>

#include "ui/key_codes.h"

// The playlist view. It reports the user's selections, clicks and keys; the main window routes
// them into the player. Only the left button selects a line, as in a list box.
class PlaylistView : public QListView {
    Q_OBJECT

public:
    explicit PlaylistView(QWidget* parent = nullptr);

    std::function<void(int row)> onSelectionChanged;
    std::function<void(MouseButton button)> onMouseReleased;
    std::function<void()> onDoubleClicked;
    std::function<void(int key)> onKeyDown;

    // Shows row as the selected line (or none for -1) without reporting it as the user's choice.
    void showSelection(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    bool showing_ = false;
};
