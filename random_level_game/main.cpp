#include "Program.h"

int main(int argc, char** argv) {
    platform::TApplication app(argc, argv);
    InitializeUnits();
    return app.Execute([&] { CreateWindows(app); });
}
