// What Qt itself costs for game's main window: a plain Qt Widgets program that shows the same
// content (the map and the two ships in play, the same captions and texts in the same fonts,
// in a window of the same size), with Qt's own picture decoding and widgets. The yardstick of
// the start-up benchmark. Arguments: the folder of game's pictures, then the installed
// families that the game's layer draws its sans, handwriting and heading texts in.
// It is also the key-to-repaint measurement's yardstick for what Qt costs for a press's
// changes: Up and Down move the player's ship a cell, and every second press (one that ends
// a day) also moves the enemy two cells towards it, one at a time, and counts the food down.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QWidget>

namespace {

QLabel* Picture(QWidget* owner, const QString& file, QRect at) {
    auto* l = new QLabel(owner);
    l->setGeometry(at);
    l->setPixmap(QPixmap::fromImage(QImage(file)));
    l->setScaledContents(true);
    return l;
}

QFont Font(const QString& family, int pixels, bool bold = false, bool italic = false) {
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QLabel* Caption(QWidget* owner, const char* text, QPoint at, const QFont& font, Qt::Alignment align = Qt::AlignTop) {
    auto* l = new QLabel(QString::fromUtf8(text), owner);
    l->setFont(font);
    l->setAlignment(Qt::AlignLeft | align);
    l->move(at);
    l->adjustSize();
    return l;
}

void Text(QWidget* owner, QRect at, const QFont& font, const char* text) {
    auto* m = new QPlainTextEdit(QString::fromUtf8(text), owner);
    m->setGeometry(at);
    m->setReadOnly(true);
    m->setFocusPolicy(Qt::ClickFocus);  // the arrow keys go to the window
    m->setFrameShape(QFrame::NoFrame);
    m->setFont(font);
    QPalette pal = m->palette();
    pal.setColor(QPalette::Base, QColor(193, 144, 79));
    pal.setColor(QPalette::Text, Qt::white);
    m->setPalette(pal);
}

constexpr int kPitch = 99;  // from one cell of the map to the next

class Window : public QWidget {
public:
    void Play(QLabel* ship, QLabel* enemy, QLabel* food) {
        ship_ = ship;
        enemy_ = enemy;
        food_ = food;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (!ship_ || (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down)) return;
        ship_->move(ship_->x(), ship_->y() + (e->key() == Qt::Key_Up ? -kPitch : kPitch));
        if (++presses_ % 2) return;
        for (int step = 0; step < 2; ++step)
            if (enemy_->x() - kPitch > ship_->x()) enemy_->move(enemy_->x() - kPitch, enemy_->y());
        food_->setText(QString::fromUtf8("На %1 дней").arg(--foodDays_));
        food_->adjustSize();
    }

private:
    QLabel *ship_ = nullptr, *enemy_ = nullptr, *food_ = nullptr;
    int presses_ = 0;
    int foodDays_ = 12;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 5) return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QString sans = QString::fromLocal8Bit(argv[2]);
    const QString hand = QString::fromLocal8Bit(argv[3]);
    const QString heading = QString::fromLocal8Bit(argv[4]);

    Window window;
    window.setWindowTitle(QString::fromUtf8("Ундарин!"));
    window.setFixedSize(1200, 798);
    window.setFont(Font(sans, 11));
    Picture(&window, dir + "/map.jpg", {0, 0, 1200, 800});
    Caption(&window, "Имя игрока", {992, 543}, Font(hand, 16));
    Caption(&window, "Счет рекордсмена", {1009, 572}, Font(hand, 16));
    QLabel* ship = Picture(&window, dir + "/ship-player.jpg", {19, 400, 98, 98});
    QLabel* enemy = Picture(&window, dir + "/ship-enemy1.jpg", {811, 400, 98, 98});
    QLabel* food = Caption(&window, "На 12 дней", {991, 463}, Font(hand, 21, true));
    QPalette pal = food->palette();
    pal.setColor(QPalette::WindowText, QColor(128, 0, 128));
    food->setPalette(pal);
    Caption(&window, "Управление", {984, 290}, Font(heading, 24, true, true), Qt::AlignBottom);
    Caption(&window, "История", {991, 42}, Font(heading, 24, true, true), Qt::AlignBottom);
    // Texts of the same length as the story and the controls.
    Text(&window, {955, 77, 225, 213}, Font(sans, 12),
         "Вы вышли из порта в открытое море, \nно уже к вечеру боцман доложил: в \nтрюме прячется "
         "незнакомец. Вы \nспустились вниз, взглянули ему в \nлицо и узнали его - это сам \nлегендарный "
         "разбойник Семи Морей! \nОн грабит корабли богачей и \nраздаёт добычу беднякам, а когда-\nто он "
         "выручил и Вашу семью из \nбольшой беды. Пришло время вернуть \nдолг. Незнакомец протянул Вам "
         "\nстарую пиратскую карту с \nотмеченными бухтами: ему нужно \nпопасть в одну из них. Доставьте "
         "\nего туда живым!");
    Text(&window, {955, 325, 225, 85}, Font(sans, 12),
         "Управляйте Вашим кораблём с \nпомощью стрелочек. Ваша цель — \nдобраться до верхней или нижней "
         "\nпиратской бухты. Будьте осторожны! \nК Вам на встречу плывут \nнедоброжелатели!\n");
    window.Play(ship, enemy, food);
    window.show();
    return QApplication::exec();
}
