// The floor the player's start is measured against: an empty frameless Qt window of the player's
// size, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(416, 348);
    window.show();
    return QApplication::exec();
}
