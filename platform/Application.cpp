#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QIcon>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <set>

namespace platform {

TApplication* Application = nullptr;

namespace {

testing::ModalHook& Hook() {
    static testing::ModalHook hook;
    return hook;
}

void PrepareEnvironment() {
    // Sizes in the windows' layouts are device pixels.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // A Wayland client cannot place or raise its own windows; the programs need both.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// A click on a window of the program makes it the active one.
class ClickWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && watched->isWidgetType() && Application) {
            const auto* press = static_cast<QMouseEvent*>(e);
            Application->SetLastPress(press->globalPosition().toPoint(), press->button());
            auto* form = qobject_cast<TForm*>(static_cast<QWidget*>(watched)->window());
            if (form && form->Enabled() && form->Visible() && form != Application->ActiveForm() &&
                !QApplication::activeModalWidget())
                Application->SetActiveForm(form);
        }
        return false;
    }
};

// What can run a handler that reaches another window. (The mouse entering or leaving a
// control runs none that does, and closing the main window runs none at all.)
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

// Watches the program while windows are owed: the main window's first paint (of the window or
// of a control: a picture may cover it all) asks for them once the paint is done, and input
// before that has them made before it is delivered.
class OwedFormsWatcher : public QObject {
public:
    explicit OwedFormsWatcher(TApplication& app) : app_(app) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!watched->isWidgetType()) return false;
        const TForm* main = app_.MainForm();
        // Only a shown main window takes input (its end sends events of its own).
        if (IsInput(e->type()) && main && main->isVisible()) {
            app_.CreateOwedForms();
            // Should that have failed, the program is ending: no handler may run without them.
            return failed_;
        }
        if (e->type() == QEvent::Paint && !asked_ && main) {
            painted_.insert(static_cast<QWidget*>(watched)->window());
            if (ShownPainted(*main)) {
                asked_ = true;
                // Low priority: whatever else the paint pass posted goes first.
                QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
            }
        }
        return false;
    }

    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        app_.CreateOwedForms();
        return true;
    }

    // The creations have run: only a failure keeps the watcher, to hold back the input.
    void Done(bool failed) {
        failed_ = failed;
        if (!failed) qApp->removeEventFilter(this);
    }

private:
    // Whether the main window and every other window shown has painted. On a window system
    // each window paints once the server exposes it: making the later windows before would
    // hold back those still to come.
    bool ShownPainted(const TForm& main) const {
        if (!painted_.count(&main)) return false;
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::all_of(windows.begin(), windows.end(),
                           [&](const QWidget* w) { return !w->isVisible() || painted_.count(w); });
    }

    TApplication& app_;
    std::set<const QWidget*> painted_;  // the windows painted so far
    bool asked_ = false;
    bool failed_ = false;
};

}  // namespace

TApplication::TApplication(int& argc, char** argv) {
    if (!QApplication::instance()) {
        PrepareEnvironment();
        // Read while the application object is made.
        LoadFontConfigurationAhead();
        ownApp_ = std::make_unique<QApplication>(argc, argv);
    }
    Setup();
}

TApplication::TApplication() { Setup(); }

void TApplication::Setup() {
    Application = this;
    // Closing the main window ends the program, nothing else does.
    QApplication::setQuitOnLastWindowClosed(false);
    clickWatcher_ = std::make_unique<ClickWatcher>();
    qApp->installEventFilter(clickWatcher_.get());
}

TApplication::~TApplication() {
    // No window is freed before the end; then the last created goes first.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) it->reset();
    for (auto& clear : clearRefs_) clear();
    if (Application == this) Application = nullptr;
}

void TApplication::SetTitle(const QString& title) {
    title_ = title;
    // Not the display name: the window system would add it to every window's caption. A
    // window without a caption shows the application's name instead.
    QCoreApplication::setApplicationName(title);
}

void TApplication::SetIcon(const QIcon& icon) {
    icon_ = icon;
    QApplication::setWindowIcon(icon);
    for (TForm* form : forms_) form->SetIcon(icon);
}

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> clearRef) {
    if (!icon_.isNull()) form->SetIcon(icon_);
    if (!mainForm_) mainForm_ = form.get();
    forms_.push_back(form.get());
    owned_.push_back(std::move(form));
    clearRefs_.push_back(std::move(clearRef));
}

int TApplication::Execute(const std::function<void()>& startUp) {
    try {
        startUp();
    } catch (const std::exception& e) {
        ShowException(e);
        return 1;
    }
    Run();
    return exitCode_;
}

void TApplication::CreateFormsLater(std::function<void()> create) {
    owedForms_ = std::move(create);
    owedWatcher_ = std::make_unique<OwedFormsWatcher>(*this);
}

void TApplication::CreateOwedForms() {
    if (!owedForms_) return;
    // Once only, also when the creation itself sends events.
    const std::function<void()> create = std::move(owedForms_);
    owedForms_ = nullptr;
    bool failed = false;
    try {
        create();
    } catch (const std::exception& e) {
        // As for any window of the start-up: the error is shown and the program ends.
        failed = true;
        ShowException(e);
        exitCode_ = 1;
        Terminate();
    }
    static_cast<OwedFormsWatcher*>(owedWatcher_.get())->Done(failed);
}

void TApplication::Run() {
    if (terminated_) return;
    running_ = true;
    QApplication::exec();
    running_ = false;
}

void TApplication::Terminate() {
    terminated_ = true;
    for (QEventLoop* loop : modalLoops_) loop->exit();
    // Closing a box ends its loop; the box leaves the list when its call returns.
    for (QWidget* box : std::vector<QWidget*>(modalBoxes_)) box->close();
    if (handlerDepth_ == 0 && running_) QCoreApplication::exit(0);
}

void TApplication::EnterHandler() { ++handlerDepth_; }

void TApplication::LeaveHandler() {
    --handlerDepth_;
    if (handlerDepth_ == 0 && terminated_ && running_) QCoreApplication::exit(0);
}

void TApplication::PushModalLoop(QEventLoop* loop) { modalLoops_.push_back(loop); }

void TApplication::PopModalLoop(QEventLoop* loop) { std::erase(modalLoops_, loop); }

void TApplication::PushModalBox(QWidget* box) { modalBoxes_.push_back(box); }

void TApplication::PopModalBox(QWidget* box) { std::erase(modalBoxes_, box); }

void TApplication::SetActiveForm(TForm* form) {
    if (form == activeForm_) return;
    TForm* previous = activeForm_;
    activeForm_ = form;
    if (previous) Fire(previous, previous->OnDeactivate, previous);
    if (form && activeForm_ == form) Fire(form, form->OnActivate, form);
}

TForm* TApplication::ModalOwner(const QWidget* except) const {
    if (activeForm_ && activeForm_ != except && activeForm_->isVisible()) return activeForm_;
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        if (*it != except && (*it)->isVisible()) return *it;
    return nullptr;
}

void TApplication::FormDestroyed(TForm* form) {
    if (activeForm_ == form) activeForm_ = nullptr;
    if (mainForm_ == form) mainForm_ = nullptr;
    std::erase(forms_, form);
}

void TApplication::ShowException(const std::exception& e) {
    ShowMessageBox(nullptr, QString::fromUtf8(e.what()), title_, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const QString& text, const QString& caption, unsigned flags) {
    return ShowMessageBox(nullptr, text, caption, flags);
}

void RunHandler(TForm* form, const std::function<void()>& handler) {
    if (form) form->EnterOwnHandler();
    if (Application) Application->EnterHandler();
    try {
        handler();
    } catch (const std::exception& e) {
        if (Application)
            Application->ShowException(e);
        else
            qWarning("%s", e.what());
    } catch (...) {
        if (Application) Application->ShowException(std::runtime_error("Unknown error"));
    }
    // The window's pending close runs before the application may end.
    if (form) form->LeaveOwnHandler();
    if (Application) Application->LeaveHandler();
}

namespace {
QRect& ScreenOverride() {
    static QRect primary;
    return primary;
}
QRect& DesktopOverride() {
    static QRect desktop;
    return desktop;
}
QRect Primary() {
    return ScreenOverride().isNull() ? QGuiApplication::primaryScreen()->geometry() : ScreenOverride();
}
QRect Desktop() {
    return ScreenOverride().isNull() ? QGuiApplication::primaryScreen()->virtualGeometry() : DesktopOverride();
}
}  // namespace

int Screen::Left() { return Primary().left(); }
int Screen::Top() { return Primary().top(); }
int Screen::Width() { return Primary().width(); }
int Screen::Height() { return Primary().height(); }
int Screen::DesktopLeft() { return Desktop().left(); }
int Screen::DesktopTop() { return Desktop().top(); }
int Screen::DesktopWidth() { return Desktop().width(); }
int Screen::DesktopHeight() { return Desktop().height(); }

namespace testing {
void SetModalHook(ModalHook hook) { Hook() = std::move(hook); }
void NotifyModalOpened(QWidget* modal) {
    if (Hook()) Hook()(modal);
}
void SetScreens(const QRect& primary, const QRect& desktop) {
    ScreenOverride() = primary;
    DesktopOverride() = desktop;
}
}  // namespace testing

}  // namespace platform
