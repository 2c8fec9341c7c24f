// The floor the player's start is measured against: an empty frameless Qt window of the player's
// size, and nothing else. Built with FLOOR_SHOWS_TEXT, the same window shows the clock's "0:00" in
// a label, so that the report tells what drawing any text costs (the font configuration, a font
// loaded and its glyphs) before the player draws anything of its own.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(416, 348);
#ifdef FLOOR_SHOWS_TEXT
    QLabel clock(QStringLiteral("0:00"), &window);
    clock.move(352, 80);
#endif
    window.show();
    return QApplication::exec();
}
