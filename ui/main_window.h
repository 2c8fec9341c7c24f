#pragma once

#include <QWidget>

class Dispatcher;
class Player;
class PlaylistView;
class QLabel;
class QSlider;
class ViewListModel;

// The player's main window. Every event of its controls enters the player through the dispatcher;
// refresh() then brings the controls in line with the player's state.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 416;
    static constexpr int kHeight = 348;

    MainWindow(Player& player, Dispatcher& dispatcher);
    ~MainWindow() override;

    void refresh();

    PlaylistView& playlistView() const { return *playlistView_; }
    QLabel& titleLabel() const { return *titleLabel_; }
    QLabel& clockLabel() const { return *clockLabel_; }
    QSlider& positionSlider() const { return *positionSlider_; }
    QSlider& volumeSlider() const { return *volumeSlider_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void dispatch(const std::function<void()>& handler);
    void createPlaylistView();
    void createLabels();
    void createSliders();

    Player& player_;
    Dispatcher& dispatcher_;
    PlaylistView* playlistView_;
    ViewListModel* viewListModel_;
    QLabel* titleLabel_;
    QLabel* clockLabel_;
    QSlider* positionSlider_;
    QSlider* volumeSlider_;
    int shownSelection_ = -1;
    bool activated_ = false;
    bool closed_ = false;
};
