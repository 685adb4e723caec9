#include "platform/Forms.h"

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Errors.h"
#include "platform/Region.h"
#include "platform/WindowState.h"
#include "platform/X11.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <QGuiApplication>

#include <algorithm>

namespace platform {

TForm::TForm() : QWidget(nullptr, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(false);
    // The window paints all of itself (paintEvent fills it with its colour first), so Qt need
    // not fill it beforehand: for a screen-sized window that is a pass over megabytes saved.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A hint shows while the mouse rests on its control, whichever window is active (Qt shows
    // tool tips only in the active window otherwise: the top bar's, never in play).
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // The layer activates a window itself (Activate): the window manager is not to give a
    // window the keyboard as it maps it, after the program has activated a later one.
    setAttribute(Qt::WA_ShowWithoutActivating);
    ApplyWindowFlags();
}

TForm::~TForm() {
    if (Application) Application->FormDestroyed(this);
}

void TForm::DoCreate() {
    Fire(this, OnCreate, this);
    if (designVisible_) Show();
}

void TForm::ApplyWindowFlags() {
    Qt::WindowFlags flags = Qt::Window;
    switch (borderStyle_) {
        case TBorderStyle::bsNone:
            flags |= Qt::FramelessWindowHint;
            break;
        case TBorderStyle::bsDialog:
            // A dialog's frame: a caption with the close box only (window managers give
            // dialogs no minimise box).
            flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
            break;
        case TBorderStyle::bsSingle:
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                     Qt::WindowMinimizeButtonHint;
            break;
        case TBorderStyle::bsToolWindow:
            flags |= Qt::Tool;
            break;
        case TBorderStyle::bsSizeable:
            break;
    }
    if (formStyle_ == TFormStyle::fsStayOnTop || modalLoop_) flags |= Qt::WindowStaysOnTopHint;
    // A disabled window takes no pointer input at all (on X an empty input shape): a click
    // falls through it to the window beneath, as through a colour-keyed pixel, and a window
    // manager neither raises nor activates it.
    if (!enabled_) flags |= Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput;
    if (flags == windowFlags()) return;
    // New flags remake the native window, which Qt hides and we show again: neither is a
    // hide or show of the window as the program sees it.
    const bool shown = isVisible();
    ++qtOnly_;
    setWindowFlags(flags);
    if (shown) QWidget::setVisible(true);
    --qtOnly_;
}

void TForm::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    ApplyWindowFlags();
    ApplyTitle();
}

void TForm::SetFormStyle(TFormStyle style) {
    formStyle_ = style;
    ApplyWindowFlags();
}

int TForm::Left() const { return frameGeometry().x(); }
int TForm::Top() const { return frameGeometry().y(); }
int TForm::Width() const { return borderStyle_ == TBorderStyle::bsNone ? width() : frameGeometry().width(); }
int TForm::Height() const { return borderStyle_ == TBorderStyle::bsNone ? height() : frameGeometry().height(); }
bool TForm::FixedSize() const {
    // A single or dialog border cannot be resized by the user (nor maximised).
    return borderStyle_ == TBorderStyle::bsDialog || borderStyle_ == TBorderStyle::bsSingle;
}

void TForm::ResizeClient(int w, int h) {
    if (FixedSize())
        setFixedSize(w, h);
    else
        resize(w, h);
}

void TForm::SetLeft(int v) {
    hiddenAt_.reset();
    move(v, Top());
}
void TForm::SetTop(int v) {
    hiddenAt_.reset();
    move(Left(), v);
}
void TForm::SetWidth(int v) { ResizeClient(std::max(0, v - (Width() - width())), height()); }
void TForm::SetHeight(int v) { ResizeClient(width(), std::max(0, v - (Height() - height()))); }

void TForm::SetCaption(const QString& caption) {
    caption_ = caption;
    ApplyTitle();
}

void TForm::ApplyTitle() {
    const QString title = Application && borderStyle_ == TBorderStyle::bsNone && !Application->Title().isEmpty()
                              ? Application->Title()
                              : caption_;
    if (title != windowTitle()) setWindowTitle(title);
    if (windowRole() != caption_) setWindowRole(caption_);
    WriteEmptyTitle();
}

void TForm::WriteEmptyTitle() {
    // Qt puts the application's name in the place of an empty title; write the title
    // properties ourselves.
    if (windowTitle().isEmpty() && testAttribute(Qt::WA_WState_Created)) x11::WriteEmptyTitle(winId());
}

void TForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Before the window is mapped (Qt maps it after this event). The native window is new or
    // was made again (new window flags): Qt has just titled it.
    ApplyTitle();
    SkipTaskList();
}

void TForm::SkipTaskList() {
    // The program has one entry in the task list and the pager, its main window's: the other
    // windows stay out of them. The window manager forgets the states of a hidden window, so
    // they are given at every show.
    if (Application && Application->MainForm() != this && testAttribute(Qt::WA_WState_Created))
        x11::SkipTaskList(winId());
}

void TForm::SetFont(const TFont& font) { setFont(font.ToQFont()); }

void TForm::SetBounds(int left, int top, int width, int height) {
    SetWidth(width);
    SetHeight(height);
    hiddenAt_.reset();
    move(left, top);
}

void TForm::SetColor(TColor color) {
    color_ = color;
    InvalidateMask();
    update();
}

void TForm::SetTransparentColor(bool on) {
    transparentColor_ = on;
    InvalidateMask();
}

void TForm::SetTransparentColorValue(TColor color) {
    transparentColorValue_ = color;
    InvalidateMask();
}

void TForm::SetAlphaBlend(bool on) {
    alphaBlend_ = on;
    setWindowOpacity(alphaBlend_ ? alphaBlendValue_ / 255.0 : 1.0);
}

void TForm::SetAlphaBlendValue(int value) {
    alphaBlendValue_ = std::clamp(value, 0, 255);
    setWindowOpacity(alphaBlend_ ? alphaBlendValue_ / 255.0 : 1.0);
}

void TForm::SetEnabled(bool on) {
    enabled_ = on;
    QWidget::setEnabled(on);
    if (!isVisible()) ApplyWindowFlags();
}

void TForm::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (visible) {
        Fire(this, OnShow, this);
        if (!visible_) return;  // its show handler hid it again
        if (!centred_ && position_ != TPosition::poDesigned) {
            const bool desktop = position_ == TPosition::poDesktopCenter;
            const int w = desktop ? Screen::DesktopWidth() : Screen::Width();
            const int h = desktop ? Screen::DesktopHeight() : Screen::Height();
            move(std::max(0, (w - Width()) / 2), std::max(0, (h - Height()) / 2));
        }
        centred_ = true;
        // A window shown again after the program's minimise and restore is shown normal: Qt
        // would map it iconic if it still counted it minimised.
        if (isMinimized() && !ApplicationMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
        ApplyMask();
        AnnounceScreenFilling();
        ++qtOnly_;
        Map();
        --qtOnly_;
        hiddenAt_.reset();
    } else {
        if (testAttribute(Qt::WA_WState_Created)) hiddenAt_ = x11::WhereMapped(winId());
        ++qtOnly_;
        QWidget::setVisible(false);
        --qtOnly_;
        Fire(this, OnHide, this);
    }
}

void TForm::setVisible(bool visible) {
    // Qt's own show() and hide() (and whatever calls them) take the layer's road, so the
    // window's state and its show and hide handlers cannot be skipped.
    if (qtOnly_ > 0 || visible == visible_)
        QWidget::setVisible(visible);
    else
        SetVisible(visible);
}

void TForm::AnnounceScreenFilling() {
    // A window manager may take a focused borderless window exactly the size of its monitor
    // for a full-screen one and lift it above every stay-on-top window while it has the
    // keyboard (openbox does, but not for a window maximised both ways). Such a window of
    // ours is a normal window that merely covers the screen: announce it maximised before it
    // is mapped, so it stays in the normal layer and keeps its size.
    if (borderStyle_ != TBorderStyle::bsNone || formStyle_ != TFormStyle::fsNormal || modalLoop_) return;
    const QScreen* screen = QGuiApplication::screenAt(geometry().center());
    const bool fills = screen && geometry() == screen->geometry();
    const Qt::WindowStates state = windowState();
    screenFilling_ = fills;
    if (fills == state.testFlag(Qt::WindowMaximized)) return;
    setWindowState(fills ? state | Qt::WindowMaximized : state & ~Qt::WindowMaximized);
}

void TForm::RestoreFromMinimized() {
    if (SendIconicRequest(false)) return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    ++qtOnly_;
    QWidget::setVisible(true);
    --qtOnly_;
}

bool TForm::SendIconicRequest(bool iconic) {
    // Qt changes the state of a maximised window by taking the maximised state away and
    // giving it back around the minimise or restore; the window manager resizes the window
    // in between and Qt reports a restore that never happened. A window announced maximised
    // is minimised and restored by the plain requests instead, and Qt learns its state from
    // the window manager.
    return screenFilling_ && testAttribute(Qt::WA_WState_Created) && x11::RequestIconic(winId(), iconic);
}

void TForm::Map() {
    // Qt makes only a dialog-type window the transient of its transient parent on X11.
    const QWindow* owner = windowHandle() ? windowHandle()->transientParent() : nullptr;
    const WId ownerId = owner && windowType() != Qt::Dialog ? owner->winId() : 0;
    // Where it was when hidden, wherever the window manager put it meanwhile.
    if (!ownerId && !hiddenAt_) return QWidget::setVisible(true);
    x11::Map(winId(), ownerId, hiddenAt_, [this] { QWidget::setVisible(true); });
}

void TForm::Show() {
    SetVisible(true);
    if (visible_) Activate();
}

void TForm::Activate() {
    if (isVisible()) {
        if (isMinimized()) RestoreFromMinimized();
        raise();
        if (enabled_) RequestActivation();
    }
    if (enabled_ && Application) Application->SetActiveForm(this);
}

void TForm::RequestActivation() {
    // A window just shown is not on the screen yet: Qt would ask for its activation once it
    // is, even after the program has activated another window meanwhile (a window manager
    // may put the windows on the screen in another order), and the keyboard would go to the
    // one shown first. It is asked for here once the window shows, if it is still the active one.
    QWindow* w = windowHandle();
    if (!w || w->isExposed()) {
        activateWindow();
        return;
    }
    if (activationPending_) return;
    activationPending_ = true;
    w->installEventFilter(this);
}

bool TForm::eventFilter(QObject* watched, QEvent* e) {
    if (activationPending_ && watched == windowHandle() && e->type() == QEvent::Expose && windowHandle()->isExposed()) {
        activationPending_ = false;
        watched->removeEventFilter(this);
        TForm* active = Application ? Application->ActiveForm() : nullptr;
        if (isVisible() && active == this) {
            activateWindow();
        } else if (isVisible()) {
            // Shown before the active one, it lies under it: raised where it was shown,
            // and the active window over it again.
            raise();
            if (active && active->isVisible()) active->raise();
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TForm::Minimize() {
    if (!SendIconicRequest(true)) showMinimized();
}
void TForm::Restore() {
    RestoreFromMinimized();
    // Mapped again whatever Qt believes: a window its window manager restored in part is
    // still iconic, and a mapped window takes no harm.
    if (isVisible() && testAttribute(Qt::WA_WState_Created)) x11::RequestIconic(winId(), false);
}
bool TForm::Minimized() const { return isMinimized(); }

void TForm::Close() {
    if (modalLoop_ && ownHandlerDepth_ > 0) {
        closePending_ = true;
        return;
    }
    DoClose();
}

void TForm::DoClose() {
    if (inClose_) return;
    const bool isMain = Application && Application->MainForm() == this;
    TCloseAction action = isMain ? TCloseAction::caFree : TCloseAction::caHide;
    inClose_ = true;
    Fire(this, OnClose, this, action);
    inClose_ = false;
    if (action == TCloseAction::caNone) {
        if (modalLoop_) modalResult_ = mrNone;
        return;
    }
    if (action == TCloseAction::caMinimize) {
        Minimize();
        return;
    }
    if (isMain) {
        Application->Terminate();
        return;
    }
    if (modalLoop_) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        modalLoop_->exit();
    }
    SetVisible(false);
}

void TForm::LeaveOwnHandler() {
    --ownHandlerDepth_;
    if (ownHandlerDepth_ == 0 && closePending_) {
        closePending_ = false;
        DoClose();
    }
}

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    if (result != mrNone && modalLoop_) Close();
}

int TForm::ShowModal() {
    if (visible_ || modalLoop_) throw EPlatformError("Cannot make a visible window modal");
    TForm* previous = Application ? Application->ActiveForm() : nullptr;
    QEventLoop loop;
    modalLoop_ = &loop;
    modalResult_ = mrNone;
    closePending_ = false;
    // Nothing else of the program takes input, and the window lies above the stay-on-top ones.
    setWindowModality(Qt::ApplicationModal);
    ApplyWindowFlags();
    KeepAbove(*this, previous);
    if (Application) Application->PushModalLoop(&loop);
    Show();
    QTimer::singleShot(0, this, [this] {
        if (modalLoop_ && visible_) testing::NotifyModalOpened(this);
    });
    if (visible_ && !(Application && Application->Terminated())) loop.exec();
    if (Application) Application->PopModalLoop(&loop);
    modalLoop_ = nullptr;
    if (visible_) SetVisible(false);
    if (windowHandle()) windowHandle()->setTransientParent(nullptr);
    setWindowModality(Qt::NonModal);
    ApplyWindowFlags();
    if (previous != this) GiveKeyboardBack(previous);
    return modalResult_;
}

void GiveKeyboardBack(TForm* to) {
    if (!to || !to->Visible() || (Application && Application->Terminated())) return;
    const bool onScreen = !to->Minimized();
    to->Activate();
    // The window manager, asked to activate it, may leave the keyboard elsewhere as the modal
    // window goes (xfwm4 on its own window, while naming `to` the active one): the program,
    // whose modal window had the keyboard, hands it on itself (to a window on the screen).
    if (onScreen && to->Enabled()) x11::GiveInputFocus(to->winId());
}

void KeepAbove(QWidget& window, const TForm* over) {
    if (!over || over == &window || !over->isVisible()) over = Application ? Application->ModalOwner(&window) : nullptr;
    if (!window.testAttribute(Qt::WA_WState_Created)) window.winId();
    if (window.windowHandle()) window.windowHandle()->setTransientParent(over ? over->windowHandle() : nullptr);
}

void TForm::SetWindowRgn(const std::optional<QRegion>& region) {
    windowRgn_ = region;
    ApplyMask();
}

void TForm::BeginDrag() {
    const Qt::MouseButton button = Application ? Application->LastPressButton() : Qt::LeftButton;
    // The window manager's move follows the left button only: it would go on after another
    // button's release, until the next left click. Other buttons are followed by the layer.
    if (button == Qt::LeftButton && windowHandle() && windowHandle()->startSystemMove()) return;
    dragButton_ = button;
    dragOffset_ = (Application ? Application->LastPress() : QCursor::pos()) - frameGeometry().topLeft();
    grabMouse();
}

bool TForm::Dragging() const { return dragButton_ != Qt::NoButton; }

void TForm::EndDrag() {
    if (!Dragging()) return;
    dragButton_ = Qt::NoButton;
    releaseMouse();
}

void TForm::InvalidateMask() {
    if (!transparentColor_ && !windowRgn_) {
        if (!mask().isEmpty()) clearMask();
        return;
    }
    // Many changes in one handler (a whole level built) make one new mask.
    if (maskQueued_) return;
    maskQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            maskQueued_ = false;
            ApplyMask();
        },
        Qt::QueuedConnection);
}

QRegion TForm::DrawnRegion() const {
    const bool keyed = transparentColor_ && color_ == transparentColorValue_;
    QRegion drawn;
    if (!keyed) {
        drawn = QRegion(rect());
    } else {
        for (const QWidget* w : findChildren<QWidget*>()) {
            const auto* c = dynamic_cast<const TControl*>(w);
            if (!c) continue;
            if (!w->isVisibleTo(this)) continue;
            const QRegion seen(SeenInWindow(*this, *w, w->rect()));
            // Over what is drawn already (a caption on a gradient) a control adds nothing, and
            // its shape (a caption's glyphs) need not be worked out.
            if ((seen - drawn).isEmpty()) continue;
            drawn += c->OpaqueRegion().translated(w->mapTo(this, QPoint())) & seen;
        }
    }
    if (windowRgn_) drawn &= *windowRgn_;
    return drawn;
}

void TForm::ApplyMask() {
    if (!transparentColor_ && !windowRgn_) {
        if (!mask().isEmpty()) clearMask();
        return;
    }
    QRegion drawn = DrawnRegion();
    // An empty mask would mean no mask at all; keep the window wholly see-through instead.
    if (drawn.isEmpty()) drawn = QRegion(-1, -1, 1, 1);
    // A mask of the whole window is none.
    if (drawn == QRegion(rect())) {
        if (!mask().isEmpty()) clearMask();
    } else if (drawn != mask()) {
        setMask(drawn);
    }
}

void TForm::PrepareToPaint() {
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* c = dynamic_cast<TControl*>(w); c && w->isVisibleTo(this)) c->PrepareToPaint();
}

void TForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor c = ToQColor(color_);
    if (!c.isValid()) c = palette().color(QPalette::Window);
    p.fillRect(rect(), c);
}

void TForm::keyPressEvent(QKeyEvent* e) { DispatchKey(nullptr, VirtualKey(e), ShiftState(e->modifiers())); }

bool TForm::DispatchKey(TControl* control, Word key, TShiftState shift) {
    // A handler consumes a key by clearing it; a key without a code has nothing to clear.
    const Word pressed = key;
    const auto consumed = [&] { return pressed != VK_NONE && key == VK_NONE; };
    if (!control || keyPreview_) Fire(this, OnKeyDown, this, key, shift);
    if (control && !consumed()) Fire(this, control->OnKeyDown, control, key, shift);
    return !consumed();
}

void TForm::mousePressEvent(QMouseEvent* e) {
    if (Dragging()) return;
    const TMouseButton b = e->button() == Qt::RightButton ? TMouseButton::mbRight
                         : e->button() == Qt::MiddleButton ? TMouseButton::mbMiddle
                                                           : TMouseButton::mbLeft;
    Fire(this, OnMouseDown, this, b, ShiftState(e->modifiers(), e->buttons()), e->position().toPoint().x(),
         e->position().toPoint().y());
}

void TForm::mouseMoveEvent(QMouseEvent* e) {
    if (!Dragging()) return;
    // A release that went elsewhere (another program took the mouse) ends the drag too.
    if (!(e->buttons() & dragButton_)) {
        EndDrag();
        return;
    }
    move(e->globalPosition().toPoint() - dragOffset_);
}

void TForm::mouseReleaseEvent(QMouseEvent* e) {
    if (Dragging() && e->button() == dragButton_) EndDrag();
}

void TForm::closeEvent(QCloseEvent* e) {
    // The system's close command and Qt's close() take the same road as Close(); the layer
    // hides the window itself when the close rules say so.
    e->ignore();
    if (!(Application && Application->Terminated())) Close();
}

void TForm::changeEvent(QEvent* e) {
    // The layer decides activation itself (the window system reports it late and in its own
    // order); a restore from the task bar is one of the ways a window becomes active.
    if (e->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(e);
        if ((change->oldState() & Qt::WindowMinimized) && !isMinimized() && visible_) Activate();
    }
    QWidget::changeEvent(e);
}

void TForm::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Pin the size the program gave where the user may not change it.
    if (FixedSize() && (minimumSize() != size() || maximumSize() != size())) setFixedSize(size());
    InvalidateMask();
}

Word VirtualKey(const QKeyEvent* e) {
    // By Qt's key, never by the native code: on X11 that is the keysym, and the keysyms of
    // ' % & ( are the numbers of the arrow keys. The keypad's arrows (NumLock off) arrive as
    // arrows with the keypad modifier and count as arrows, as on the desktop the programs
    // were made for; with NumLock on they are digits, and no key.
    switch (e->key()) {
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_Tab: return VK_TAB;
        default: return VK_NONE;
    }
}

TShiftState ShiftState(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
    TShiftState s = 0;
    if (mods & Qt::ShiftModifier) s |= ssShift;
    if (mods & Qt::AltModifier) s |= ssAlt;
    if (mods & Qt::ControlModifier) s |= ssCtrl;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

}  // namespace platform
