// The least a Qt Widgets program does before its first window is painted: the yardstick of
// the start-up benchmark.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    // The size of the program it is measured against: 1200 x 798 unless given.
    window.resize(argc > 2 ? QByteArray(argv[1]).toInt() : 1200, argc > 2 ? QByteArray(argv[2]).toInt() : 798);
    window.show();
    return QApplication::exec();
}
