#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QIcon>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QTranslator>

#include <cstdio>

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

}  // namespace

TApplication::TApplication(int& argc, char** argv) {
    if (!QApplication::instance()) {
        PrepareEnvironment();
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
    // The boxes' buttons read in the desktop's language, as the desktop's own do: Qt's own
    // translations for the locale (none for an English or C one).
    translator_ = std::make_unique<QTranslator>();
    if (translator_->load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator_.get());
}

TApplication::~TApplication() {
    // No window is freed before the end; then the last created goes first.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) it->reset();
    for (auto& clear : clearRefs_) clear();
    if (Application == this) Application = nullptr;
}

void TApplication::SetTitle(const QString& title) {
    // Neither the application's name nor its display name: the window system would add the
    // display name to every window's caption, and the name goes into the windows' class
    // (WM_CLASS), which is Latin-1: that stays the program's file name.
    title_ = title;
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
    return 0;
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
    // Also where nobody sees the screen (a script, the offscreen platform): the box waits there.
    const QByteArray title = title_.toLocal8Bit();
    std::fprintf(stderr, "%s%s%s\n", title.constData(), title.isEmpty() ? "" : ": ", e.what());
    std::fflush(stderr);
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
