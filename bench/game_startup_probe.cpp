// Preloaded into a program that the start-up benchmark launches: when the program's first
// window has been painted (its first paint event delivered and the event loop back), it
// writes the monotonic clock in nanoseconds to the file descriptor named by
// GAME_STARTUP_PROBE_FD and ends the program. With STARTUP_PROBE_WINDOW set, it waits for the
// first paint of the window with that title instead.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

void Report() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const std::int64_t ns = std::int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
    if (const char* fd = std::getenv("GAME_STARTUP_PROBE_FD")) {
        [[maybe_unused]] const auto written = write(std::atoi(fd), &ns, sizeof ns);
    }
    _exit(0);
}

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!seen_ && e->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && Wanted(static_cast<QWidget*>(watched))) {
            seen_ = true;
            // The window's children paint in the same pass, and the pass ends with the flush.
            QTimer::singleShot(0, [] { Report(); });
        }
        return false;
    }

private:
    static bool Wanted(const QWidget* window) {
        const QByteArray title = qgetenv("STARTUP_PROBE_WINDOW");
        return title.isEmpty() || window->windowTitle() == QString::fromUtf8(title);
    }
    bool seen_ = false;
};

void Install() { QCoreApplication::instance()->installEventFilter(new FirstPaint); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
