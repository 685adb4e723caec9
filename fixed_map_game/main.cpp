#include "Program.h"

int main(int argc, char** argv) {
    platform::TApplication app(argc, argv);
    game::InitializeUnits();
    const int code = app.Execute([&] { game::CreateWindows(app); });
    return code != 0 ? code : game::StartUpExitCode();
}
