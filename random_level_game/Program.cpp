#include "Program.h"

#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

void InitializeUnits() { InitializeUnit4(); }

void CreateWindows(platform::TApplication& app) {
    app.SetTitle(QString::fromUtf8(kTarvikTitle));
    // The main menu that starts a game is not there yet: the board opens directly.
    app.CreateForm(SG);
}
