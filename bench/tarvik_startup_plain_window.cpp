// What Qt itself costs for tarvik's start-up: a plain Qt Widgets program that shows the same
// content (the sea painting stretched over the whole screen, the golden overlay at the same
// opacity over it, and the main menu: its gradient, its keyed frame and its three captions in
// the same font), with Qt's own picture decoding, gradients and window masks. The yardstick of
// tarvik's start-up and memory benchmarks. Arguments: the folder of tarvik's pictures
// (assets/tarvik), then the installed family that tarvik's layer draws the menu's captions in.
// The windows are titled as tarvik's are, so the probe finds the menu by its title.
#include <QApplication>
#include <QBitmap>
#include <QImage>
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
    menu.show();
    return QApplication::exec();
}
