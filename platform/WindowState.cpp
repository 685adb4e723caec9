#include "platform/WindowState.h"

#include "platform/Application.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWindowStateChangeEvent>

#include <vector>

namespace platform {

namespace {

// Watches the windows minimised together for the first one that comes back.
class RestoreWatcher : public QObject {
public:
    void Minimize() {
        if (!Application) return;
        minimized_.clear();
        active_ = Application->ActiveForm();
        for (TForm* f : Application->Forms())
            if (f->Visible()) minimized_.emplace_back(f);
        if (minimized_.empty()) return;
        if (!installed_) {
            qApp->installEventFilter(this);
            installed_ = true;
        }
        for (const auto& f : minimized_)
            if (f) f->Minimize();
    }

    bool Active() const { return !minimized_.empty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::WindowStateChange || minimized_.empty() || restoring_) return false;
        auto* form = qobject_cast<TForm*>(watched);
        if (!form || form->Minimized()) return false;
        if (!static_cast<QWindowStateChangeEvent*>(e)->oldState().testFlag(Qt::WindowMinimized)) return false;
        RestoreAll();
        return false;
    }

private:
    void RestoreAll() {
        restoring_ = true;
        const auto windows = std::move(minimized_);
        minimized_.clear();
        for (const auto& f : windows)
            if (f && f->Visible() && f->Minimized()) f->Restore();
        restoring_ = false;
        // After the restored window's own activation has run, so that this one ends on top.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (active_ && active_->Visible()) active_->Activate();
                active_ = nullptr;
            },
            Qt::QueuedConnection);
    }

    std::vector<QPointer<TForm>> minimized_;
    QPointer<TForm> active_;
    bool installed_ = false;
    bool restoring_ = false;
};

RestoreWatcher& Watcher() {
    static auto* watcher = new RestoreWatcher;  // lives as long as the program
    return *watcher;
}

}  // namespace

void MinimizeApplication() { Watcher().Minimize(); }

bool ApplicationMinimized() { return Watcher().Active(); }

}  // namespace platform
