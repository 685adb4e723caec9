#include "platform/WindowState.h"

#include "platform/Application.h"
#include "platform/Forms.h"
#include "platform/X11.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <vector>


namespace platform {

namespace {

// Watches the windows minimised together for the first one that comes back.
class RestoreWatcher : public QObject {
public:
    void Minimize() {
        if (!Application) return;
        minimized_.clear();
        restoring_.clear();
        active_ = Application->ActiveForm();
        for (TForm* f : Application->Forms())
            if (f->Visible()) minimized_.emplace_back(f);
        if (minimized_.empty()) return;
        // Kept in the order the window manager stacks them (bottom first), to come back so.
        const std::vector<WId> stack = x11::StackingOrder();
        const auto place = [&stack](const QPointer<TForm>& f) {
            const auto at = std::find(stack.begin(), stack.end(), f->winId());
            return at - stack.begin();  // one not stacked goes on top, in the order of creation
        };
        std::stable_sort(minimized_.begin(), minimized_.end(),
                         [&](const auto& a, const auto& b) { return place(a) < place(b); });
        if (!installed_) {
            qApp->installEventFilter(this);
            installed_ = true;
        }
        for (const auto& f : minimized_)
            if (f) f->Minimize();
        // A minimised program has no active window: the restore activates one anew, and its
        // activation handler runs then.
        Application->SetActiveForm(nullptr);
    }

    bool Active() const { return !minimized_.empty(); }

protected:
    // The windows' own handling of a restore would activate each restored window in turn, in
    // whatever order the window system reports them: the restore is handled here instead.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::WindowStateChange) return false;
        auto* form = qobject_cast<TForm*>(watched);
        if (!form || form->Minimized()) return false;
        if (!static_cast<QWindowStateChangeEvent*>(e)->oldState().testFlag(Qt::WindowMinimized)) return false;
        if (std::erase(restoring_, form) > 0) return true;  // one that RestoreAll brought back
        if (minimized_.empty()) return false;
        RestoreAll(form);
        return true;
    }

private:
    void RestoreAll(TForm* first) {
        const auto windows = std::move(minimized_);
        minimized_.clear();
        // Every window comes back, in the stack it had, each raised over those below it. The
        // one the window manager restored is asked again too: its window manager may have
        // restored it in part (Qt reports it restored while it is still iconic on some), and
        // wherever it raised it, it goes back to its place.
        for (const auto& f : windows) {
            if (!f || !f->Visible()) continue;
            if (f != first && f->Minimized()) restoring_.emplace_back(f);
            f->Restore();
            f->raise();
        }
        TForm* active = active_ && active_->Visible() ? active_.data() : first;
        active_ = nullptr;
        if (active->Visible()) active->Activate();
    }

    std::vector<QPointer<TForm>> minimized_;
    std::vector<QPointer<TForm>> restoring_;
    QPointer<TForm> active_;
    bool installed_ = false;
};

RestoreWatcher& Watcher() {
    static auto* watcher = new RestoreWatcher;  // lives as long as the program
    return *watcher;
}

}  // namespace

void MinimizeApplication() { Watcher().Minimize(); }

bool ApplicationMinimized() { return Watcher().Active(); }

void FlushWindowSystem() { x11::Flush(); }

}  // namespace platform
