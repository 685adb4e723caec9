// What Qt itself costs for tarvik's start-up: a plain Qt Widgets program that shows the same
// content (the sea painting stretched over the whole screen, the golden overlay at the same
// opacity over it, and the main menu: its gradient, its keyed frame and its three captions in
// the same font), with Qt's own picture decoding, gradients and window masks. The yardstick of
// tarvik's start-up and memory benchmarks. Arguments: the folder of tarvik's pictures
// (assets/tarvik), then the installed family that tarvik's layer draws the menu's captions in.
// The windows are titled as tarvik's are, so the probe finds the menu by its title.
// With a third argument "board" it shows the board in play instead of the menu, as the
// key-to-repaint measurement's yardstick for what Qt costs for a press's changes: the pieces
// on a see-through window (its mask the pieces' union, remade at each press), an arrow key
// moving the ship a cell up or down and an enemy a cell, back and forth.
#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace {

// Shades from the start colour at the edges to the end colour in the middle, the four sides'
// triangles each a linear gradient towards the centre.
class Overlay : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const double w = width(), h = height();
        const QPointF centre(w / 2, h / 2);
        const QColor from(0xD9, 0x80, 0x46), to(0xFF, 0xEC, 0x6C);
        const struct {
            QPointF a, b, edge;
        } sides[] = {{{0, 0}, {w, 0}, {w / 2, 0}},
                     {{0, h}, {w, h}, {w / 2, h}},
                     {{0, 0}, {0, h}, {0, h / 2}},
                     {{w, 0}, {w, h}, {w, h / 2}}};
        p.setPen(Qt::NoPen);
        for (const auto& s : sides) {
            QLinearGradient g(s.edge, centre);
            g.setColorAt(0, from);
            g.setColorAt(1, to);
            QPainterPath triangle(s.a);
            triangle.lineTo(s.b);
            triangle.lineTo(centre);
            triangle.closeSubpath();
            p.fillPath(triangle, g);
        }
    }
};

class Gradient : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x2B, 0x8E, 0xC7));
        g.setColorAt(1, QColor(0x04, 0x1A, 0xA3));
        p.fillRect(rect(), g);
    }
};

constexpr int kPitch = 97, kFirstOrigin = 6;  // tarvik's cells

QPoint Cell(int row, int col) { return {kFirstOrigin + col * kPitch, kFirstOrigin + row * kPitch}; }

class Board : public QWidget {
public:
    explicit Board(const QString& dir) {
        setWindowTitle("ShipsGround");
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setFixedSize(980, 690);
        // Each picture as a piece shows it: its top-left corner, the finish scaled to the cell.
        const auto piece = [&](const QString& file, int row, int col, int size, bool scaled) {
            auto* l = new QLabel(this);
            const QImage picture(dir + "/src/" + file);
            l->setPixmap(QPixmap::fromImage(scaled ? picture.scaled(size, size, Qt::IgnoreAspectRatio,
                                                                    Qt::SmoothTransformation)
                                                   : picture.copy(0, 0, size, size)));
            l->setGeometry(QRect(Cell(row, col), QSize(size, size)));
            return l;
        };
        piece("Finish.jpg", 0, 9, 94, true);
        piece("Finish.jpg", 6, 9, 94, true);
        piece("1.jpg", 1, 3, 94, false);
        piece("2.jpg", 5, 4, 94, false);
        piece("3.jpg", 2, 7, 94, false);
        ship_ = piece("pir-ship.jpg", 3, 0, 95, false);
        enemy_ = piece("enemy.jpg", 3, 6, 95, false);
        Remask();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down) return;
        ship_->move(ship_->pos() + QPoint(0, e->key() == Qt::Key_Up ? -kPitch : kPitch));
        enemy_->move(enemy_->pos() + QPoint(presses_++ % 2 ? kPitch : -kPitch, 0));
        Remask();
    }

private:
    void Remask() {
        QRegion pieces;
        for (const QLabel* l : findChildren<QLabel*>()) pieces += l->geometry();
        setMask(pieces);
    }
    QLabel *ship_ = nullptr, *enemy_ = nullptr;
    int presses_ = 0;
};

QLabel* Caption(QWidget* menu, QRect at, const QFont& font, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), menu);
    l->setGeometry(at);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0xFE, 0x99, 0x33));
    l->setPalette(pal);
    return l;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const Qt::WindowFlags onTop = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

    QLabel background;
    background.setWindowTitle("background");
    background.setWindowFlags(Qt::FramelessWindowHint);
    background.setGeometry(screen);
    background.setScaledContents(true);
    background.setPixmap(QPixmap::fromImage(QImage(dir + "/background.jpg")));

    Overlay shadow;
    shadow.setWindowTitle("shadow");
    shadow.setWindowFlags(onTop | Qt::WindowTransparentForInput);
    shadow.setGeometry(screen);
    shadow.setWindowOpacity(185 / 255.0);

    QWidget menu;
    menu.setWindowTitle("MainMenu");
    menu.setWindowFlags(onTop);
    menu.setFixedSize(321, 352);
    menu.move(screen.center() - QPoint(321 / 2, 352 / 2));
    auto* gradient = new Gradient(&menu);
    gradient->setGeometry(27, 24, 267, 305);
    // The frame's bottom-left colour is see-through, and so is the menu around the frame.
    QPixmap frame = QPixmap::fromImage(QImage(dir + "/menu-frame.bmp")).scaled(321, 353);
    const QBitmap keyed = frame.createMaskFromColor(frame.toImage().pixel(0, frame.height() - 1));
    frame.setMask(keyed);
    auto* frameLabel = new QLabel(&menu);
    frameLabel->setGeometry(0, 0, 321, 353);
    frameLabel->setPixmap(frame);
    menu.setMask(QRegion(keyed) | QRect(27, 24, 267, 305));
    QFont font(QString::fromLocal8Bit(argv[2]));
    font.setPixelSize(21);
    Caption(&menu, {40, 232, 241, 33}, font, "В ы й т и   из    и г р ы");
    Caption(&menu, {48, 160, 225, 33}, font, "Н а с т р о й к и");
    Caption(&menu, {56, 89, 209, 33}, font, "Н а ч а т ь   и г р у");

    background.show();
    shadow.show();
    Board board(dir);
    if (argc > 3 && QByteArray(argv[3]) == "board") {
        board.move(screen.center() - QPoint(980 / 2, 690 / 2));
        board.show();
    } else {
        menu.show();
    }
    return QApplication::exec();
}
