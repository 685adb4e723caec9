#include "platform/Dialogs.h"

#include "platform/Application.h"
#include "platform/Forms.h"
#include "platform/X11.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QPushButton>
#include <QTimer>

namespace platform {

namespace {

// Keeps a box centred on the primary screen while it lives, whatever size it takes.
class CentreOnScreen : public QObject {
public:
    explicit CentreOnScreen(QWidget& box) : box_(box) {
        box.adjustSize();
        Centre();
        box.installEventFilter(this);
    }
    ~CentreOnScreen() override { box_.removeEventFilter(this); }

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) Centre();
        return false;
    }

private:
    void Centre() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        box_.move(screen.center() - QPoint(box_.width() / 2, box_.height() / 2));
    }

    QWidget& box_;
};

// A question that must be answered: Esc and the window manager's close (its close box, Alt+F4)
// do nothing. The program's own close (at its end) still closes it.
class MustBeAnswered : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close && e->spontaneous()) {
            e->ignore();
            return true;
        }
        return e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Cancel);
    }
};

void RunBox(QMessageBox& box, TForm* owner, bool mustBeAnswered) {
    // Nothing else of the program takes input, and the box lies above the program's windows,
    // stay-on-top ones included (in this order: a box's change of modality drops the hint).
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    TForm* previous = Application ? Application->ActiveForm() : nullptr;
    KeepAbove(box, owner ? owner : previous);
    MustBeAnswered answer;
    if (mustBeAnswered) box.installEventFilter(&answer);
    // Its frame offers no minimise or maximise box, and a question's no close box either, where
    // the window manager heeds the request (after the window flags: new flags write the frame's
    // hints anew).
    x11::WriteBoxFrame(box.winId(), !mustBeAnswered);
    // Centred on the screen, where it is placed itself: a window manager would centre a
    // transient on its owner, which for the top bar puts the box at the screen's top edge.
    // The box takes its final size only as it is shown (a long text wraps then), so it is
    // centred again whenever its size changes.
    CentreOnScreen centre(box);
    // A program that is ending opens no box; one ending while the box is open closes it.
    if (Application && Application->Terminated()) return;
    QTimer::singleShot(0, &box, [&box] { testing::NotifyModalOpened(&box); });
    if (Application) Application->PushModalBox(&box);
    box.exec();
    if (Application) Application->PopModalBox(&box);
    // The window that was active before takes the keyboard again.
    GiveKeyboardBack(previous);
}

}  // namespace

int ShowMessageBox(TForm* owner, const QString& text, const QString& caption, unsigned flags) {
    // Not a child of its owner: the box is centred on the screen, not on the owner.
    QMessageBox box;
    box.setWindowTitle(caption);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon((flags & MB_ICONERROR) ? QMessageBox::Critical : QMessageBox::NoIcon);
    if ((flags & 0xF) == MB_YESNO) {
        // Qt's own captions, in the desktop's language.
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        box.addButton(QMessageBox::No);
        box.setDefaultButton(yes);
        RunBox(box, owner, true);
        return box.clickedButton() == yes ? IDYES : IDNO;
    }
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    RunBox(box, owner, false);
    return IDOK;
}

void ShowMessage(const QString& text) {
    ShowMessageBox(nullptr, text, Application ? Application->Title() : QString(), MB_OK);
}

}  // namespace platform
