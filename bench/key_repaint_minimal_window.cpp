// The yardstick of the key-to-repaint measurement on a real X server: a minimal Qt Widgets
// window of the game's size whose arrow keys Up and Down move one 98 x 98 picture by a cell.
// Argument: the picture.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace {

class Window : public QWidget {
public:
    explicit Window(const QString& picture) {
        setWindowTitle("key_repaint_minimal_window");
        setFixedSize(1200, 798);
        ship_ = new QLabel(this);
        ship_->setPixmap(QPixmap(picture).scaled(98, 98));
        ship_->setGeometry(19, 400, 98, 98);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Up) ship_->move(ship_->x(), ship_->y() - 99);
        if (e->key() == Qt::Key_Down) ship_->move(ship_->x(), ship_->y() + 99);
    }

private:
    QLabel* ship_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    window.show();
    return QApplication::exec();
}
