#include "Program.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "food.h"
#include "index.h"

#include "platform/Resources.h"

// The pictures live in a static library: their registration has to be asked for.
static void RegisterPictures() { Q_INIT_RESOURCE(game); }

namespace game {

namespace {

QIcon ProgramIcon() {
    return platform::LoadIconResource({":/game/icon-128.png", ":/game/icon-96.png", ":/game/icon-64.png",
                                       ":/game/icon-48.png", ":/game/icon-32.png"});
}

}  // namespace

void InitializeUnits() {
    RegisterPictures();
    InitializeIndex();
    InitializeUnit4();
    InitializeUnit6();
}

void CreateWindows(platform::TApplication& app) {
    app.SetTitle(QString::fromUtf8(kGameTitle));
    app.CreateForm(start);
    // The skull is the program's icon, so every window bears it, those created later too.
    app.SetIcon(ProgramIcon());
    app.CreateForm(Border);
    app.CreateForm(island);
    app.CreateForm(found);
    app.CreateForm(GameEnd);
    app.CreateForm(Setting);
    app.CreateForm(eatF);
    app.CreateForm(Exitt);
    // The message loop shows the main window.
    start->Show();
}

}  // namespace game
