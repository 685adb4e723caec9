#include "platform/Dialogs.h"

#include "platform/Application.h"
#include "platform/Forms.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace platform {

namespace {

int RunBox(QMessageBox& box) {
    // Above the program's stay-on-top windows, and nothing else of the program takes input.
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setWindowModality(Qt::ApplicationModal);
    TForm* previous = Application ? Application->ActiveForm() : nullptr;
    QTimer::singleShot(0, &box, [&box] { testing::NotifyModalOpened(&box); });
    box.exec();
    // The window that was active before takes the keyboard again.
    if (previous && previous->Visible() && Application && !Application->Terminated()) previous->Activate();
    return 0;
}

}  // namespace

int ShowMessageBox(TForm* owner, const QString& text, const QString& caption, unsigned flags) {
    QMessageBox box(owner);
    box.setWindowTitle(caption);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon((flags & MB_ICONERROR) ? QMessageBox::Critical : QMessageBox::NoIcon);
    if ((flags & 0xF) == MB_YESNO) {
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        QPushButton* no = box.addButton(QMessageBox::No);
        yes->setText("&Yes");
        no->setText("&No");
        box.setDefaultButton(yes);
        box.setEscapeButton(no);  // Esc and the close box answer No
        RunBox(box);
        return box.clickedButton() == yes ? IDYES : IDNO;
    }
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    ok->setText("OK");
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    RunBox(box);
    return IDOK;
}

void ShowMessage(const QString& text) {
    ShowMessageBox(nullptr, text, Application ? Application->Title() : QString(), MB_OK);
}

}  // namespace platform
