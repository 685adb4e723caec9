// Windows of the layer for the end-to-end modal test, laid out as tarvik's board and win
// window: a borderless stay-on-top owner "ModalProbeOwner", 980 x 690 at (470, 195), whose
// Return key shows "ModalProbeWon" modally: borderless, stay-on-top, 594 x 214 at its designed
// place (489, 207), reused at every showing and closed by its own Return key.
#include "platform/Application.h"
#include "platform/Forms.h"
#include "platform/Keys.h"

using namespace platform;

class TModalProbeWon : public TForm {
public:
    TModalProbeWon() {
        SetBorderStyle(TBorderStyle::bsNone);
        SetFormStyle(TFormStyle::fsStayOnTop);
        SetCaption("ModalProbeWon");
        SetColor(clYellow);
        SetBounds(489, 207, 594, 214);
        OnKeyDown = [this](TObject*, Word& key, TShiftState) {
            if (key == VK_RETURN) Close();
        };
    }
};

class TModalProbeOwner : public TForm {
public:
    TModalProbeOwner() {
        SetBorderStyle(TBorderStyle::bsNone);
        SetFormStyle(TFormStyle::fsStayOnTop);
        SetCaption("ModalProbeOwner");
        SetColor(clNavy);
        SetBounds(470, 195, 980, 690);
        SetDesignVisible(true);
    }
};

TModalProbeOwner* ModalProbeOwner = nullptr;
TModalProbeWon* ModalProbeWon = nullptr;

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    return app.Execute([&] {
        app.CreateForm(ModalProbeOwner);
        app.CreateForm(ModalProbeWon);
        ModalProbeOwner->OnKeyDown = [](TObject*, Word& key, TShiftState) {
            if (key == VK_RETURN) ModalProbeWon->ShowModal();
        };
    });
}
