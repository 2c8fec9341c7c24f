#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include "playlist/playlist_view.h"
#include "playlist/view_list_model.h"
#include "ui/dispatcher.h"
#include "ui/player.h"
#include "ui/window_fonts.h"

namespace {

QString textOf(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

MainWindow::MainWindow(Player& player, Dispatcher& dispatcher)
    : player_(player), dispatcher_(dispatcher) {
    setWindowTitle(QStringLiteral("Wavelark"));
    setFixedSize(kWidth, kHeight);
    createLabels();
    createSliders();
    createPlaylistView();
    refresh();
}

MainWindow::~MainWindow() = default;

void MainWindow::dispatch(const std::function<void()>& handler) {
    dispatcher_.dispatch(handler);
}

void MainWindow::createPlaylistView() {
    playlistView_ = new PlaylistView(this);
    playlistView_->setGeometry(32, 32, 313, 241);
    playlistView_->setFont(window_fonts::playlist());
    playlistView_->setStyleSheet(
        QStringLiteral("QListView { background: black; color: silver; border: none; }"));
    viewListModel_ = new ViewListModel(player_.ViewList, this);
    playlistView_->setModel(viewListModel_);

    playlistView_->onSelectionChanged = [this](int row) {
        dispatch([this, row] {
            player_.ViewList.select(row);
            shownSelection_ = row;
            player_.ListBox1Click();
        });
    };
    playlistView_->onMouseReleased = [this](MouseButton button) {
        dispatch([this, button] { player_.ListBox1MouseUp(button); });
    };
    playlistView_->onDoubleClicked = [this] { dispatch([this] { player_.ListBox1DblClick(); }); };
    playlistView_->onKeyDown = [this](int key) {
        dispatch([this, key] { player_.ListBox1KeyDown(key); });
    };
    playlistView_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::createLabels() {
    titleLabel_ = new QLabel(this);
    titleLabel_->setGeometry(15, 18, 378, 11);
    titleLabel_->setFont(window_fonts::title());
    titleLabel_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    clockLabel_ = new QLabel(this);
    clockLabel_->move(352, 80);
    clockLabel_->setFont(window_fonts::clock());
    clockLabel_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
}

void MainWindow::createSliders() {
    positionSlider_ = new QSlider(Qt::Horizontal, this);
    positionSlider_->setGeometry(32, 284, 313, 14);
    connect(positionSlider_, &QSlider::sliderPressed, this,
            [this] { dispatch([this] { player_.Slider2MouseDown(); }); });
    connect(positionSlider_, &QSlider::sliderReleased, this, [this] {
        dispatch([this] {
            player_.PositionSlider.setValue(positionSlider_->value());
            player_.Slider2MouseUp();
        });
    });

    volumeSlider_ = new QSlider(Qt::Vertical, this);
    volumeSlider_->setGeometry(398, 168, 14, 169);
    volumeSlider_->setRange(0, 255);
    connect(volumeSlider_, &QSlider::valueChanged, this, [this](int value) {
        dispatch([this, value] { player_.SetVolumeSliderValue(value); });
    });
}

void MainWindow::refresh() {
    // The selection is shown again only when it changed, so that a tick does not scroll the list
    // back while the user looks through it.
    const bool reloaded = viewListModel_->refresh();
    if (reloaded || shownSelection_ != player_.ViewList.selection()) {
        shownSelection_ = player_.ViewList.selection();
        playlistView_->showSelection(shownSelection_);
    }
    titleLabel_->setText(textOf(player_.TitleText));
    clockLabel_->setText(textOf(player_.RemainingTimeText));
    clockLabel_->adjustSize();
    clockLabel_->setVisible(player_.RemainingTimeVisible);
    {
        const QSignalBlocker blocker(positionSlider_);
        positionSlider_->setRange(player_.PositionSlider.minimum, player_.PositionSlider.maximum);
        if (!positionSlider_->isSliderDown()) {
            positionSlider_->setValue(player_.PositionSlider.value);
        }
        positionSlider_->setVisible(player_.PositionSlider.visible);
    }
    {
        const QSignalBlocker blocker(volumeSlider_);
        volumeSlider_->setValue(player_.VolumeSlider.value);
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!activated_) {
        activated_ = true;
        // Activation runs once, when the window is first shown at start-up.
        QTimer::singleShot(0, this, [this] { dispatch([this] { player_.FormActivate(); }); });
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        dispatch([this] { player_.FormClose(); });
    }
    event->accept();
    QCoreApplication::quit();
}
