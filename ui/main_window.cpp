#include "ui/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>

#include "platform/failure.h"
#include "playlist/playlist_view.h"
#include "playlist/view_list_model.h"
#include "ui/accessibility/control_descriptions.h"
#include "ui/accessibility/playing_state.h"
#include "ui/accessibility/skin_slider_accessible.h"
#include "ui/dispatcher.h"
#include "ui/fancy_button.h"
#include "ui/glyph_button.h"
#include "ui/player.h"
#include "ui/player_menus.h"
#include "ui/scaled_picture.h"
#include "ui/skin_mask.h"
#include "ui/skin_region.h"
#include "ui/skin_slider.h"
#include "ui/skin_view.h"
#include "ui/title_button.h"
#include "ui/window_fonts.h"

namespace {

QString textOf(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

SkinRegion storedOutline() {
    QFile file(QStringLiteral(":/assets/skin_region.dat"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure("Cannot open file " + file.fileName().toStdString());
    }
    const QByteArray bytes = file.readAll();
    return SkinRegion::parse(std::string_view(bytes.constData(), bytes.size()));
}

}  // namespace

MainWindow::MainWindow(Player& player, Dispatcher& dispatcher)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      player_(player),
      dispatcher_(dispatcher) {
    SkinSliderAccessible::install();
    setWindowTitle(QStringLiteral("Wavelark"));
    // The player ends only through its own close, which saves the playlist; a box closed while
    // the window is in the tray must not end it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    setFixedSize(kWidth, kHeight);
    setFont(window_fonts::window());
    createSkin();
    createPlaylistView();
    createLabels();
    createSliders();
    createButtons();
    describeControls(*this);
    menus_ = new PlayerMenus(player_, dispatcher_, this);
    refresh();
}

MainWindow::~MainWindow() = default;

void MainWindow::dispatch(const std::function<void()>& handler, Dispatcher::Kind kind) {
    dispatcher_.dispatch(handler, kind);
}

void MainWindow::dispatchKey(int key, void (Player::*handler)(int)) {
    dispatch([&player = player_, key, handler] { (player.*handler)(key); },
             Player::keyStartsLine(key) ? Dispatcher::Kind::Step : Dispatcher::Kind::Event);
}

void MainWindow::createSkin() {
    const ScaledPicture picture = ScaledPicture::load(QStringLiteral(":/assets/skin.png"));
    // The outline is in logical pixels, as the 1x picture is, whatever the screen's density.
    const QRegion shape = skinMask(storedOutline(), [&picture] { return picture.normal(); });
    skinView_ = new SkinView(picture, shape, this);
    skinView_->setGeometry(0, 0, kWidth, kHeight);
    // A compositor draws the whole window, whatever the shape cuts away: where the display offers
    // an alpha channel, what lies outside the skin is transparent as well. The shape stays for
    // an X server without a compositor, and as the region that takes the pointer.
    setAttribute(Qt::WA_TranslucentBackground);
    setMask(shape);
}

void MainWindow::createPlaylistView() {
    playlistView_ = new PlaylistView(this);
    playlistView_->setObjectName(QStringLiteral("ListBox1"));
    playlistView_->setGeometry(32, 32, 313, 241);
    playlistView_->setFont(window_fonts::playlist());
    playlistView_->setStyleSheet(QStringLiteral(
        "QListView { background: black; color: silver; border: none; }"
        "QListView::item { height: 13px; padding: 0px; border: none; }"
        "QListView::item:selected { background: #4A2C88; color: white; }"
        "QScrollBar:vertical { background: #120A22; width: 10px; margin: 0px; }"
        "QScrollBar::handle:vertical { background: #3E2868; min-height: 20px;"
        " border: 1px solid #8080C0; border-radius: 3px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical"
        " { background: none; }"));
    viewListModel_ = new ViewListModel(player_.ViewList, this);
    playlistView_->setModel(viewListModel_);

    playlistView_->onClicked = [this](int row) {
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
    playlistView_->onKeyDown = [this](int key) { dispatchKey(key, &Player::ListBox1KeyDown); };
    playlistView_->onContextMenuKey = [this] { openMainMenuFromKeyboard(); };
    playlistView_->onFilesDropped = [this](const std::vector<std::string>& names) {
        dispatch([this, names] { player_.DropFileTarget1Drop(names); });
    };
    playlistView_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::createLabels() {
    titleLabel_ = new QLabel(this);
    titleLabel_->setObjectName(QStringLiteral("Label12"));
    titleLabel_->setGeometry(15, 18, 378, 11);
    // Both show names and texts from outside (file names, the locale's time), never markup.
    titleLabel_->setTextFormat(Qt::PlainText);
    titleLabel_->setFont(window_fonts::title());
    titleLabel_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    clockLabel_ = new QLabel(this);
    clockLabel_->setObjectName(QStringLiteral("Label24"));
    clockLabel_->move(352, 80);
    clockLabel_->setTextFormat(Qt::PlainText);
    clockLabel_->setFont(window_fonts::clock());
    clockLabel_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
}

void MainWindow::createSliders() {
    positionSlider_ =
        new SkinSlider(Qt::Horizontal, QColor(0x3E, 0x28, 0x68), QColor(0x3E, 0x28, 0x68), this);
    positionSlider_->setObjectName(QStringLiteral("Slider2"));
    positionSlider_->setGeometry(32, 284, 313, 14);
    positionSlider_->onPressed = [this] { dispatch([this] { player_.Slider2MouseDown(); }); };
    positionSlider_->onReleased = [this] {
        dispatch([this] { player_.Slider2MouseUp(); });
        emit positionSought();
    };
    positionSlider_->onKeyUp = [this](int key) { dispatchKey(key, &Player::Slider2KeyUp); };
    positionSlider_->onContextMenuKey = [this] { openMainMenuFromKeyboard(); };
    connect(positionSlider_, &SkinSlider::valueChanged, this, [this](int value) {
        dispatch([this, value] { player_.PositionSlider.setValue(value); });
    });

    volumeSlider_ =
        new SkinSlider(Qt::Vertical, QColor(0x3E, 0x28, 0x68), QColor(0x43, 0x24, 0x66), this);
    volumeSlider_->setObjectName(QStringLiteral("Slider1"));
    volumeSlider_->setGeometry(398, 168, 14, 169);
    volumeSlider_->setRange(player_.VolumeSlider.minimum, player_.VolumeSlider.maximum);
    volumeSlider_->onKeyUp = [this](int key) { dispatchKey(key, &Player::Slider1KeyUp); };
    volumeSlider_->onContextMenuKey = [this] { openMainMenuFromKeyboard(); };
    connect(volumeSlider_, &SkinSlider::valueChanged, this, [this](int value) {
        dispatch([this, value] { player_.SetVolumeSliderValue(value); });
    });
}

void MainWindow::createButtons() {
    struct GlyphSpec {
        const char* name;
        const char* glyph;
        int x;
        Handler handler;
    };
    static constexpr GlyphSpec kGlyphButtons[] = {
        {"SpeedButton5", ":/assets/glyph_prev.png", 30, &Player::SpeedButton5Click},
        {"SpeedButton1", ":/assets/glyph_play.png", 57, &Player::SpeedButton1Click},
        {"SpeedButton4", ":/assets/glyph_next.png", 84, &Player::SpeedButton4Click},
        {"SpeedButton2", ":/assets/glyph_pause.png", 111, &Player::SpeedButton2Click},
        {"SpeedButton3", ":/assets/glyph_stop.png", 138, &Player::SpeedButton3Click},
    };
    struct TitleSpec {
        const char* name;
        const char* caption;
        const char* hint;
        QFont (*font)();
        int x;
        Handler handler;
    };
    static constexpr TitleSpec kTitleButtons[] = {
        {"SpeedButton8", ">", "Tray Icon", &window_fonts::toTray, 317, &Player::SpeedButton8Click},
        {"SpeedButton7", ">>", "Minimize", &window_fonts::minimize, 343,
         &Player::SpeedButton7Click},
        {"SpeedButton6", "x", "Close", &window_fonts::closeButton, 369, &Player::SpeedButton6Click},
    };
    for (const GlyphSpec& glyph : kGlyphButtons) {
        auto* button = new GlyphButton(QString::fromLatin1(glyph.glyph), this);
        button->setGeometry(glyph.x, 312, 25, 25);
        routeClicks(button, glyph.name, glyph.handler);
    }
    for (const TitleSpec& title : kTitleButtons) {
        auto* button = new TitleButton(QString::fromLatin1(title.caption),
                                       QString::fromLatin1(title.hint), title.font(), this);
        button->setGeometry(title.x, 5, 25, 11);
        routeClicks(button, title.name, title.handler);
    }
    menuButton_ = new FancyButton(QStringLiteral("Menu"), QColor(0xB8, 0xB8, 0xDC),
                                  QColor(0x80, 0x80, 0xC0), this);
    menuButton_->setGeometry(350, 168, 41, 25);
    routeClicks(menuButton_, "DsFancyButton1", &Player::DsFancyButton1Click);
}

void MainWindow::openMainMenuFromKeyboard() {
    dispatch([this] { player_.ContextMenuKeyDown(); });
}

void MainWindow::routeClicks(QAbstractButton* button, const char* name, Handler handler) {
    button->setObjectName(QString::fromLatin1(name));
    connect(button, &QAbstractButton::clicked, this,
            [this, handler] { dispatch([&player = player_, handler] { (player.*handler)(); }); });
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
            positionSlider_->follow(player_.PositionSlider.value);
        }
        positionSlider_->setVisible(player_.PositionSlider.visible);
    }
    {
        const QSignalBlocker blocker(volumeSlider_);
        volumeSlider_->setValue(player_.VolumeSlider.value);
    }
    describePlayingState(*this, player_);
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
        emit closing();
        dispatch([this] { player_.FormClose(); });
    }
    event->accept();
    QCoreApplication::quit();
}
