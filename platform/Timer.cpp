#include "platform/Timer.h"

#include "platform/Application.h"
#include "platform/Forms.h"

namespace platform {

TTimer::TTimer(TForm* owner) : QObject(owner), owner_(owner) {
    timer_.setTimerType(Qt::PreciseTimer);  // the fades tick every 1 to 3 ms
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    Apply();
}

void TTimer::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    Apply();
}

void TTimer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    timer_.stop();
    Apply();
}

void TTimer::Apply() {
    const bool run = enabled_ && interval_ > 0;
    if (!run) {
        timer_.stop();
    } else if (!timer_.isActive()) {
        timer_.setInterval(interval_);
        timer_.start();
    }
}

void TTimer::Tick() {
    if (OnTimer) Fire(owner_, OnTimer, this);
}

}  // namespace platform
