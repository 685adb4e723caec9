/*
 * Initialises the game's units, then runs the application, giving Execute the window creation.
 */
#include "Program.h"

int main(int argc, char** argv) {
    game::InitializeUnits();
    platform::TApplication app(argc, argv);
    return app.Execute([&] { game::CreateWindows(app); });
}
