// Preloaded into a program that a benchmark launches (ProbeLaunch.h). It writes one number to
// the file descriptor named by GAME_STARTUP_PROBE_FD and ends the program:
// - by default, the monotonic clock in ns once the program's first window has been painted
//   (the first paint event of any of its widgets delivered, the pass flushed, and the event
//   loop back); with STARTUP_PROBE_WINDOW set, the first window with that title or role;
// - with GAME_STARTUP_PROBE_PLAY=<seconds>, the peak resident memory in kB after playing that
//   long from the first paint: an arrow key (a random one of the four) every 100 ms to the
//   widget with the keyboard; a modal window that opens is answered with its button named by
//   GAME_STARTUP_PROBE_ANSWER (its shortcut's & aside; several separated by |), or else closed. With GAME_STARTUP_PROBE_KEYS=outside the keys
//   come from outside, as real presses in the window system (bench/x11_memory_lib.sh), and
//   the probe only answers and reports.
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

void Report(std::int64_t n) {
    if (const char* fd = std::getenv("GAME_STARTUP_PROBE_FD")) {
        [[maybe_unused]] const auto written = write(std::atoi(fd), &n, sizeof n);
    }
    _exit(0);
}

std::int64_t Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

std::int64_t PeakKilobytes() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

void Answer(QWidget* modal) {
    const QStringList answers = QString::fromUtf8(qgetenv("GAME_STARTUP_PROBE_ANSWER")).split('|', Qt::SkipEmptyParts);
    for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
        if (answers.contains(QString(b->text()).remove('&')) && b->isVisible()) {
            b->click();
            return;
        }
    modal->close();
}

void PressSomeArrow(QRandomGenerator& random) {
    if (QApplication::activeModalWidget()) return;
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    static const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
    const Qt::Key key = keys[random.bounded(4)];
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    if (QWidget* t = QApplication::focusWidget()) QApplication::sendEvent(t, &release);
}

void Play(int seconds) {
    static QRandomGenerator random(20261212);  // the same play in every program and run
    // Two timers: a timer does not fire again while its own handler runs, and the key that
    // opens a modal window runs until that window is answered.
    if (qgetenv("GAME_STARTUP_PROBE_KEYS") != "outside") {
        auto* keys = new QTimer(qApp);
        QObject::connect(keys, &QTimer::timeout, [] { PressSomeArrow(random); });
        keys->start(100);
    }
    auto* answers = new QTimer(qApp);
    QObject::connect(answers, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) Answer(modal);
    });
    answers->start(50);
    QTimer::singleShot(seconds * 1000, [] { Report(PeakKilobytes()); });
}

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!seen_ && e->type() == QEvent::Paint && watched->isWidgetType() &&
            Wanted(static_cast<QWidget*>(watched)->window())) {
            seen_ = true;
            // The first widget painted, the window itself or a control that covers it: the
            // window's other widgets paint in the same pass, and the pass ends with the flush.
            // High priority: the report comes before whatever else the program posted meanwhile.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return false;
    }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        const int seconds = qEnvironmentVariableIntValue("GAME_STARTUP_PROBE_PLAY");
        if (seconds > 0)
            Play(seconds);
        else
            Report(Now());
        return true;
    }

private:
    static bool Wanted(const QWidget* window) {
        // By its title, or its role: a borderless window of the layer carries the program's
        // title and its own name as its role.
        const QString name = QString::fromUtf8(qgetenv("STARTUP_PROBE_WINDOW"));
        return name.isEmpty() || window->windowTitle() == name || window->windowRole() == name;
    }
    bool seen_ = false;
};

void Install() { QCoreApplication::instance()->installEventFilter(new FirstPaint); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
