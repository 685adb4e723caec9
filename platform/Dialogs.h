#pragma once
// Message boxes and the message dialog. Both are modal to the whole program and lie above
// its stay-on-top windows while open.
#include "platform/Types.h"

#include <QString>

namespace platform {

class TForm;

// A system message box: MB_OK or MB_YESNO, optionally MB_ICONERROR. Returns IDOK, IDYES or
// IDNO. A Yes/No box must be answered: Esc and the window manager's close do nothing. `owner`
// is the window the box belongs to (null: the application).
int ShowMessageBox(TForm* owner, const QString& text, const QString& caption, unsigned flags);

// MessageBoxA with an owner window.
inline int MessageBoxA(TForm* owner, const QString& text, const QString& caption, unsigned flags) {
    return ShowMessageBox(owner, text, caption, flags);
}

// The platform's message dialog: the application title as caption, the text, one OK button,
// no icon, centred on the screen.
void ShowMessage(const QString& text);

}  // namespace platform
