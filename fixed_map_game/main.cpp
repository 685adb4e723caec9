#include "Program.h"

int main(int argc, char** argv) {
    platform::TApplication app(argc, argv);
    game::InitializeUnits();
    return app.Execute([&] { game::CreateWindows(app); });
}
