#include "Program.h"

#include "Unit2.h"
#include "Unit3.h"
#include "GetResultat.h"
#include "Unit4.h"
#include "Unit5.h"

void InitializeUnits() { InitializeUnit4(); }

void CreateWindows(platform::TApplication& app) {
    app.SetTitle(QString::fromUtf8(kTarvikTitle));
    // The main menu that starts a game is not there yet: the top bar and the board open
    // directly, and closing the board (which closes the top bar) ends the program.
    app.CreateForm(TopMenu);
    app.CreateForm(SG);
    app.CreateForm(Ended);
}
