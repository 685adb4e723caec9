#pragma once
// The application object: title, the windows in the order the program creates them,
// the message loop, the handler guard and the end of the program.
#include "platform/Types.h"

#include <QIcon>
#include <QPoint>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QApplication;
class QIcon;
class QRect;
class QObject;
class QEventLoop;
class QTranslator;
class QWidget;

namespace platform {

class TForm;

class TApplication {
public:
    // Uses the running QApplication, or creates one (with high-DPI scaling off and, on
    // Wayland, the X11 platform, so windows can place and raise themselves).
    TApplication(int& argc, char** argv);
    TApplication();  // for a QApplication that already runs (tests)
    ~TApplication();  // frees every window, last created first, and empties their references

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void SetTitle(const QString& title);
    // The program's icon: every window bears it, those created later too.
    void SetIcon(const QIcon& icon);
    const QString& Title() const { return title_; }

    // Creates a window: the reference is set before the window's OnCreate runs. The first
    // window created becomes the main window.
    template <class T>
    void CreateForm(T*& ref) {
        auto form = std::make_unique<T>();
        ref = form.get();
        Adopt(std::move(form), [&ref] { ref = nullptr; });
        ref->DoCreate();
    }

    TForm* MainForm() const { return mainForm_; }
    TForm* ActiveForm() const { return activeForm_; }
    // The window a modal window or box opens over: the active window when it is shown, else
    // the last created one that is; null when none is shown.
    TForm* ModalOwner(const QWidget* except = nullptr) const;

    // Runs start-up (the creation of the program's windows) and then the message loop.
    // An error that escapes start-up is shown in a message box and gives exit code 1.
    int Execute(const std::function<void()>& startUp);
    void Run();

    // Ends the program once the running handlers have returned; open modal loops end.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Shows an error the way the handler guard does: error icon, captioned with the title.
    void ShowException(const std::exception& e);

    // The application's message box: modal to the whole program.
    int MessageBox(const QString& text, const QString& caption, unsigned flags);

    // Internal: the guard around every handler.
    void EnterHandler();
    void LeaveHandler();
    void SetActiveForm(TForm* form);

    void FormDestroyed(TForm* form);
    void PushModalLoop(QEventLoop* loop);
    void PopModalLoop(QEventLoop* loop);
    // Message boxes and the message dialog run their own loops: Terminate closes them.
    void PushModalBox(QWidget* box);
    void PopModalBox(QWidget* box);
    const std::vector<TForm*>& Forms() const { return forms_; }
    // Where the last mouse button went down, in screen coordinates, and which button it was
    // (a drag starts there and ends when that button is released).
    QPoint LastPress() const { return lastPress_; }
    Qt::MouseButton LastPressButton() const { return lastPressButton_; }
    void SetLastPress(QPoint p, Qt::MouseButton button) {
        lastPress_ = p;
        lastPressButton_ = button;
    }

private:
    void Adopt(std::unique_ptr<TForm> form, std::function<void()> clearRef);
    void Setup();

    std::unique_ptr<QApplication> ownApp_;
    std::unique_ptr<QObject> clickWatcher_;
    std::unique_ptr<QTranslator> translator_;  // Qt's own texts in the desktop's language
    QString title_;
    QIcon icon_;
    std::vector<TForm*> forms_;
    std::vector<std::unique_ptr<TForm>> owned_;
    std::vector<std::function<void()>> clearRefs_;
    std::vector<QEventLoop*> modalLoops_;
    std::vector<QWidget*> modalBoxes_;
    TForm* mainForm_ = nullptr;
    TForm* activeForm_ = nullptr;
    int handlerDepth_ = 0;
    bool terminated_ = false;
    bool running_ = false;
    QPoint lastPress_;
    Qt::MouseButton lastPressButton_ = Qt::LeftButton;
};

// The one application object of the program (null when none exists).
extern TApplication* Application;

// Runs one event handler inside the guard: an exception becomes the error message box
// and the handler stops; the program goes on. `form` is the window whose handler runs
// (its own close waits until its handlers have returned).
void RunHandler(TForm* form, const std::function<void()>& handler);

// Runs an event's handler inside the guard. The handler runs from a copy: one that clears or
// replaces its own event while it runs must not destroy itself.
template <class Fn, class... Args>
void Fire(TForm* form, const Fn& event, Args&&... args) {
    if (!event) return;
    const Fn handler = event;
    RunHandler(form, [&] { handler(std::forward<Args>(args)...); });
}

// The screen: the primary screen's size and the whole desktop (all monitors).
struct Screen {
    static int Left();  // the primary screen's origin on the desktop
    static int Top();
    static int Width();
    static int Height();
    static int DesktopLeft();
    static int DesktopTop();
    static int DesktopWidth();
    static int DesktopHeight();
};

namespace testing {
// Called each time a modal window or message box has opened, from inside its modal
// loop, so a test can answer it through its real buttons.
using ModalHook = std::function<void(QWidget* modal)>;
void SetModalHook(ModalHook hook);
void NotifyModalOpened(QWidget* modal);  // the layer's own modal windows call this
// Makes Screen report this primary screen and desktop instead of the real ones (a null
// primary rectangle goes back to the real screens), so tests can lay windows out for
// screens and monitor arrangements the test machine does not have.
void SetScreens(const QRect& primary, const QRect& desktop);
}  // namespace testing

}  // namespace platform
