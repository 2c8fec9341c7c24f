// The floor with one line of text: the same empty window showing the clock's "0:00" in a label, so
// that the report shows what drawing any text costs (the font configuration, a font loaded and
// its glyphs) before the player draws anything of its own.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(416, 348);
    QLabel clock(QStringLiteral("0:00"), &window);
    clock.move(352, 80);
    window.show();
    return QApplication::exec();
}
