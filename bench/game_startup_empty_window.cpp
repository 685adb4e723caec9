// The least a Qt Widgets program does before its first window is painted: the yardstick of
// the start-up benchmark.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1200, 798);
    window.show();
    return QApplication::exec();
}
