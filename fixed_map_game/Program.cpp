#include "Program.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "food.h"
#include "index.h"

#include "platform/Resources.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <exception>

// The pictures live in a static library: their registration has to be asked for.
static void RegisterPictures() { Q_INIT_RESOURCE(game); }

namespace game {

namespace {

class DialogsOwed;
QPointer<DialogsOwed> owed;  // watches the program until the dialogs exist
int exitCode = 0;

QIcon ProgramIcon() {
    return platform::LoadIconResource({":/game/icon-128.png", ":/game/icon-96.png", ":/game/icon-64.png",
                                       ":/game/icon-48.png", ":/game/icon-32.png"});
}

// What can run a handler that reaches a dialog. (The mouse entering or leaving a control runs
// none that does, and closing the main window runs none at all.)
bool IsInput(QEvent::Type t) {
    switch (t) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            return true;
        default:
            return false;
    }
}

// Watches the program until the dialogs exist: the main window's first paint (of the window
// or of a control: a picture may cover it all) asks for them once the paint is on screen, and
// any input before that creates them before it is delivered.
class DialogsOwed : public QObject {
public:
    explicit DialogsOwed(platform::TApplication& app) : QObject(start), app_(app) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        // Only a shown main window takes input (its end sends events of its own).
        if (IsInput(e->type()) && watched->isWidgetType() && start && start->isVisible()) {
            CreateDialogs();
            // Should that have failed, the program is ending: no handler may run without them.
            if (exitCode != 0) return true;
        } else if (e->type() == QEvent::Paint && !asked_ && watched->isWidgetType() &&
                   static_cast<QWidget*>(watched)->window() == start) {
            asked_ = true;
            // Low priority: whatever else the paint pass posted goes first.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
        }
        return false;
    }

    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        CreateDialogs();
        return true;
    }

    void Create() {
        qApp->removeEventFilter(this);
        try {
            Create(Border);
            Create(island);
            Create(found);
            Create(GameEnd);
            Create(Setting);
            Create(eatF);
            Create(Exitt);
        } catch (const std::exception& e) {
            // As for any window of the start-up: the error is shown and the program ends.
            app_.ShowException(e);
            exitCode = 1;
            app_.Terminate();
        }
    }

private:
    template <class T>
    void Create(T*& ref) {
        app_.CreateForm(ref);
    }

    platform::TApplication& app_;
    bool asked_ = false;
};

}  // namespace

void InitializeUnits() {
    InitializeIndex();
    InitializeUnit4();
    InitializeUnit6();
}

void CreateWindows(platform::TApplication& app) {
    RegisterPictures();
    exitCode = 0;
    app.SetTitle(QString::fromUtf8(kGameTitle));
    app.CreateForm(start);
    // The skull is the program's icon, so every window bears it, those created later too.
    app.SetIcon(ProgramIcon());
    owed = new DialogsOwed(app);  // the main window owns it
    // The message loop shows the main window.
    start->Show();
}

void CreateDialogs() {
    // Once only: the watcher goes as soon as it has started.
    DialogsOwed* o = owed.data();
    if (!o) return;
    owed = nullptr;
    o->Create();
    o->deleteLater();
}

int StartUpExitCode() { return exitCode; }

}  // namespace game
