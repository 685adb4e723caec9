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

    std::function<void(TObject* Sender)> OnTimer;

private:
    void Apply();
    void Tick();

    TForm* owner_;
    QTimer timer_;
    bool enabled_ = true;
    int interval_ = 1000;
};

}  // namespace platform
