#include "Program.h"

#include "GetResultat.h"
#include "Menu.h"
#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"
#include "settings.h"

#include "platform/Resources.h"

// The pictures live in a static library: their registration has to be asked for.
static void RegisterPictures() { Q_INIT_RESOURCE(tarvik); }

namespace tarvik {

void InitializeUnits() {
    InitializeUnit4();
    InitializeMenu();
}

void CreateWindows(platform::TApplication& app) {
    RegisterPictures();
    app.SetTitle(QString::fromUtf8(kTarvikTitle));
    app.SetIcon(platform::LoadIconResource(
        {":/tarvik/icon.png", ":/tarvik/icon-48.png", ":/tarvik/icon-32.png", ":/tarvik/icon-16.png"}));
    app.CreateForm(background);
    CentreOnPrimaryScreen(*background);
    app.CreateForm(shadow);
    CentreOnPrimaryScreen(*shadow);
    app.CreateForm(MainMenu);
    CentreOnPrimaryScreen(*MainMenu);
    // Hidden until asked for.
    app.CreateForm(Setting);
    app.CreateForm(Ended);
    // The menu's frame and its captions' fonts.
    MainMenu->PrepareToPaint();
    background->TakePainting();
}

}  // namespace tarvik
