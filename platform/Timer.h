#pragma once
// A window timer: Interval in milliseconds; OnTimer runs inside the handler guard.
#include "platform/Types.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace platform {

class TForm;

class TTimer : public QObject, public TObject {
    Q_OBJECT

public:
    explicit TTimer(TForm* owner);

    // Enabling a running timer, or stopping a stopped one, changes nothing.
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    void SetInterval(int ms);
    int Interval() const { return interval_; }
    // For a tick that changed nothing: the timer stays enabled but rests, without waking the
    // program, until something happens that may give its next tick something to do: input
    // (a mouse move, a press), an activation, another timer's tick. A fade at its floor
    // thus costs nothing while the program is left alone.
    void Rest();
    bool Resting() const { return resting_; }

    std::function<void(TObject* Sender)> OnTimer;

private:
    friend class TimerWaker;
    void Apply();
    void Tick();
    void Wake();

    TForm* owner_;
    QTimer timer_;
    bool enabled_ = true;
    bool resting_ = false;
    int interval_ = 1000;
};

}  // namespace platform
