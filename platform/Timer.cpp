/*
 * Runs window timers on a QTimer and lets an idle timer rest. Rest stops the QTimer and lists the
 * timer with one program-wide TimerWaker. The waker filters application events and wakes every
 * resting timer on input, activation, a window state change or a show, and also whenever another
 * timer ticks. Apply is the one place that starts or stops the QTimer, judging enabled_, interval_
 * and resting_ together.
 */
#include "platform/Timer.h"

#include "platform/Application.h"
#include "platform/Forms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <vector>

namespace platform {

// Wakes the resting timers at the first event that may change what their ticks see.
class TimerWaker : public QObject {
public:
    static TimerWaker& Instance() {
        static auto* waker = new TimerWaker;  // lives as long as the program
        return *waker;
    }

    void Add(TTimer* timer) {
        // The application filter is installed only when the list goes from empty to non-empty, and
        // WakeAll removes it once the list empties again.
        if (resting_.empty() && qApp) qApp->installEventFilter(this);
        resting_.emplace_back(timer);
    }

    // Every resting timer but `except` ticks again.
    void WakeAll(const TTimer* except = nullptr) {
        if (resting_.empty()) return;
        // Swapping empties resting_ first, so the loop can put back only the timers still waiting;
        // destroyed timers (null QPointer) and those no longer resting drop out.
        std::vector<QPointer<TTimer>> woken;
        woken.swap(resting_);
        for (const auto& t : woken) {
            if (t && t != except && t->resting_) {
                t->Wake();
            } else if (t && t->resting_) {
                resting_.push_back(t);
            }
        }
        if (resting_.empty() && qApp) qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseMove:
            case QEvent::MouseButtonPress:
            case QEvent::KeyPress:
            case QEvent::WindowActivate:
            case QEvent::WindowStateChange:
            case QEvent::Show:
                WakeAll();
                break;
            default:
                break;
        }
        // Returning false lets the event go on to its target unchanged.
        return false;
    }

private:
    std::vector<QPointer<TTimer>> resting_;
};

TTimer::TTimer(TForm* owner) : QObject(owner), owner_(owner) {
    timer_.setTimerType(Qt::PreciseTimer);  // the fades tick every 1 to 3 ms
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    Apply();
}

void TTimer::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Enabling or disabling ends a rest; the stale waker entry drops out at the next WakeAll.
    resting_ = false;
    Apply();
}

void TTimer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    // Apply sets the interval only on an inactive QTimer, so stopping first lets a running timer
    // restart with the new interval.
    timer_.stop();
    Apply();
}

void TTimer::Apply() {
    const bool run = enabled_ && interval_ > 0 && !resting_;
    if (!run) {
        timer_.stop();
    } else if (!timer_.isActive()) {
        timer_.setInterval(interval_);
        timer_.start();
    }
}

void TTimer::Tick() {
    if (OnTimer) Fire(owner_, OnTimer, this);
    TimerWaker::Instance().WakeAll(this);
}

void TTimer::Rest() {
    if (!enabled_ || resting_) return;
    resting_ = true;
    Apply();
    TimerWaker::Instance().Add(this);
}

void TTimer::Wake() {
    resting_ = false;
    Apply();
}

}  // namespace platform
