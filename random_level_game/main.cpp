/*
 * Resets the units' state, then runs the application with a callback creating its windows.
 */
#include "Program.h"

int main(int argc, char** argv) {
    platform::TApplication app(argc, argv);
    tarvik::InitializeUnits();
    return app.Execute([&] { tarvik::CreateWindows(app); });
}
