// A window of the layer for the end-to-end drag test: borderless, 300 x 200 at (100, 100),
// captioned "DragProbe"; a press of any mouse button on it starts a drag.
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Forms.h"

using namespace platform;

class TDragProbe : public TForm {
public:
    TDragProbe() {
        SetBorderStyle(TBorderStyle::bsNone);
        SetCaption("DragProbe");
        SetBounds(100, 100, 300, 200);
        auto* face = new TLabel(this);
        face->SetAutoSize(false);
        face->SetBounds(0, 0, 300, 200);
        face->SetColor(clNavy);
        face->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { BeginDrag(); };
        SetDesignVisible(true);
    }
};

TDragProbe* DragProbe = nullptr;

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    return app.Execute([&] { app.CreateForm(DragProbe); });
}
