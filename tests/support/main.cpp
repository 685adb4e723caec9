// One QApplication for the whole test run, on Qt's offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

namespace {
QtMessageHandler previousHandler = nullptr;

// The offscreen platform says so each time a window asks for what it cannot do (raise, masks).
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
    if (msg.startsWith("This plugin does not support")) return;
    if (previousHandler) previousHandler(type, context, msg);
}
}  // namespace

int main(int argc, char** argv) {
    previousHandler = qInstallMessageHandler(QuietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The music plays on SDL's null output, silently, unless told otherwise.
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    // Qt's own texts (a box's buttons) in English, whatever the desktop's language.
    QLocale::setDefault(QLocale::c());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
