#pragma once

#include <QWidget>
#include <functional>

#include "ui/dispatcher.h"

class Player;
class PlayerMenus;
class PlaylistView;
class QAbstractButton;
class QLabel;
class SkinSlider;
class SkinView;
class ViewListModel;

// The player's main window: frameless, in the shape of its skin, the controls laid on the skin
// picture. Every event of its controls enters the player through the dispatcher; refresh() then
// brings the controls in line with the player's state. Controls carry the names the player knows
// them by (SpeedButton5, DsFancyButton1, ...) as object names.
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
    SkinSlider& positionSlider() const { return *positionSlider_; }
    SkinSlider& volumeSlider() const { return *volumeSlider_; }
    SkinView& skinView() const { return *skinView_; }
    PlayerMenus& menus() const { return *menus_; }
    QAbstractButton& menuButton() const { return *menuButton_; }

signals:
    // The user released the position slider, which seeks.
    void positionSought();
    // The window is closing, once: the player's close, which saves the list, comes next.
    void closing();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using Handler = void (Player::*)();

    void dispatch(const std::function<void()>& handler,
                  Dispatcher::Kind kind = Dispatcher::Kind::Event);
    // A key of the playlist view or a slider: a step when its command starts a line.
    void dispatchKey(int key, void (Player::*handler)(int));
    void createSkin();
    void createPlaylistView();
    void createLabels();
    void createSliders();
    void createButtons();
    // Names a button after the control the player knows and runs handler on each click.
    void routeClicks(QAbstractButton* button, const char* name, Handler handler);
    // The context-menu key in the playlist view or on a slider.
    void openMainMenuFromKeyboard();

    Player& player_;
    Dispatcher& dispatcher_;
    SkinView* skinView_;
    PlaylistView* playlistView_;
    ViewListModel* viewListModel_;
    QLabel* titleLabel_;
    QLabel* clockLabel_;
    SkinSlider* positionSlider_;
    SkinSlider* volumeSlider_;
    QAbstractButton* menuButton_;
    PlayerMenus* menus_;
    int shownSelection_ = -1;
    bool activated_ = false;
    bool closed_ = false;
};
