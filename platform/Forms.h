#pragma once
// The form: a top-level window with the creation, show, centring, activation and close
// rules the programs rely on.
#include "platform/Types.h"
#include "platform/X11.h"

#include <QIcon>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QEventLoop;

namespace platform {

class TControl;
struct TFont;

enum class TBorderStyle { bsNone, bsSingle, bsDialog, bsSizeable, bsToolWindow };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TPosition { poDesigned, poDesktopCenter, poScreenCenter };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public QWidget, public TObject {
    Q_OBJECT

public:
    TForm();
    ~TForm() override;

    // Runs OnCreate inside the guard and shows the window when its layout says Visible.
    void DoCreate();

    // Layout, set by a window's constructor.
    void SetBorderStyle(TBorderStyle style);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetFormStyle(TFormStyle style);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetPosition(TPosition position) { position_ = position; }
    // An empty caption is an empty title on the window manager too. A borderless window's
    // caption is never seen: on the desktop (the task list, Alt+Tab) it carries the
    // application's title instead, and the caption is its role.
    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }
    void SetDesignVisible(bool visible) { designVisible_ = visible; }
    // The font the window's controls inherit.
    void SetFont(const TFont& font);
    // The window's icon in its caption and the task bar.
    void SetIcon(const QIcon& icon) { setWindowIcon(icon); }
    // Whether the window itself takes the keyboard (a click on it, Tab). Off: the keyboard
    // stays with its controls.
    void SetTakesFocus(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    bool KeyPreview() const { return keyPreview_; }

    // Geometry of the whole window in screen pixels; for a borderless window the client area.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    // Position and outer size at once.
    void SetBounds(int left, int top, int width, int height);
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    void SetClientWidth(int v) { ResizeClient(v, height()); }
    void SetClientHeight(int v) { ResizeClient(width(), v); }

    void SetColor(TColor color);
    TColor Color() const { return color_; }
    // Colour key: pixels of this colour are neither drawn nor hit.
    void SetTransparentColor(bool on);
    bool TransparentColor() const { return transparentColor_; }
    void SetTransparentColorValue(TColor color);
    TColor TransparentColorValue() const { return transparentColorValue_; }
    // Opacity 0..255, kept exactly as set.
    void SetAlphaBlend(bool on);
    bool AlphaBlend() const { return alphaBlend_; }
    void SetAlphaBlendValue(int value);
    int AlphaBlendValue() const { return alphaBlendValue_; }
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }

    bool Visible() const { return visible_; }
    void setVisible(bool visible) override;
    void SetVisible(bool visible);
    void Show();
    void Hide() { SetVisible(false); }
    // Runs OnClose, then hides the window (also a hidden one). The main window ends the
    // program instead. A modal window closed from one of its own handlers closes when that
    // handler has returned.
    void Close();
    // Shows the window modally and returns its modal result once it has closed.
    int ShowModal();
    bool Modal() const { return modalLoop_ != nullptr; }
    void SetModalResult(int result);
    int ModalResult() const { return modalResult_; }
    // SetActiveWindow: the window comes on top of the stay-on-top windows, takes the
    // keyboard, and its OnActivate runs when it was not the active window.
    void Activate();
    void Minimize();
    void Restore();
    bool Minimized() const;
    // The window region: the window draws and takes the mouse only inside it.
    void SetWindowRgn(const std::optional<QRegion>& region);
    // Starts moving the window with the mouse until the button that was pressed last is
    // released, whichever button it is.
    void BeginDrag();
    bool Dragging() const;

    // Does the slow parts of the first paint of the controls that show ahead, off the screen
    // (TControl::PrepareToPaint), where the program would otherwise wait before it paints.
    void PrepareToPaint();

    // Recomputes the see-through mask; controls call this when what they draw changes.
    void InvalidateMask();
    QRegion DrawnRegion() const;  // the part of the window that is drawn and hit

    // Events.
    std::function<void(TObject* Sender)> OnCreate;
    std::function<void(TObject* Sender)> OnShow;
    std::function<void(TObject* Sender)> OnHide;
    std::function<void(TObject* Sender)> OnActivate;
    std::function<void(TObject* Sender)> OnDeactivate;
    std::function<void(TObject* Sender, TCloseAction& Action)> OnClose;
    std::function<void(TObject* Sender, Word& Key, TShiftState Shift)> OnKeyDown;
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseDown;

    // Internal: bookkeeping of the handlers of this window that are running.
    void EnterOwnHandler() { ++ownHandlerDepth_; }
    void LeaveOwnHandler();
    // Key dispatch: the form's preview, then the control's own handler. Returns false when a
    // handler consumed the key, so the control must not act on it.
    bool DispatchKey(TControl* control, Word key, TShiftState shift);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ApplyWindowFlags();
    // Maps the native window, as the transient of its transient parent when it has one.
    void Map();
    bool FixedSize() const;
    void ResizeClient(int w, int h);
    void DoClose();
    void ApplyMask();
    void EndDrag();
    void ApplyTitle();
    void WriteEmptyTitle();
    void SkipTaskList();
    void AnnounceScreenFilling();
    void RestoreFromMinimized();
    void RequestActivation();
    bool SendIconicRequest(bool iconic);

    TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
    TFormStyle formStyle_ = TFormStyle::fsNormal;
    TPosition position_ = TPosition::poDesigned;
    QString caption_;
    TColor color_ = clBtnFace;
    bool transparentColor_ = false;
    TColor transparentColorValue_ = clNone;
    bool alphaBlend_ = false;
    int alphaBlendValue_ = 255;
    bool enabled_ = true;
    bool visible_ = false;
    bool designVisible_ = false;
    bool centred_ = false;
    // Where the window was when it was hidden (on X11); it shows there again, wherever the
    // window manager put it meanwhile. The program's own moves replace it.
    std::optional<x11::Place> hiddenAt_;
    bool keyPreview_ = false;
    bool screenFilling_ = false;  // announced maximised to the window manager
    bool closePending_ = false;
    bool activationPending_ = false;  // asked for once the window is on the screen
    bool inClose_ = false;
    int ownHandlerDepth_ = 0;
    int qtOnly_ = 0;  // inside a show or hide the layer makes itself
    int modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
    std::optional<QRegion> windowRgn_;
    bool maskQueued_ = false;
    Qt::MouseButton dragButton_ = Qt::NoButton;  // the button that drives the layer's own drag
    QPoint dragOffset_;
};

// Keeps a modal window or box above the program's windows, stay-on-top ones included: it
// stays on top and belongs to `over` (a hidden or missing one: the active window) as its
// transient, which window managers stack above it.
void KeepAbove(QWidget& window, const TForm* over);
// Activates `to` (a hidden or missing one: none) once a modal window or box over it has gone.
void GiveKeyboardBack(TForm* to);

// The code of a key event: the keys the programs name have theirs, every other key is VK_NONE.
Word VirtualKey(const QKeyEvent* e);
TShiftState ShiftState(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons = Qt::NoButton);

}  // namespace platform
