#include "settings.h"

using namespace platform;

TSetting* Setting = nullptr;

TSetting::TSetting() {
    SetCaption("Setting");
    SetBorderStyle(TBorderStyle::bsNone);
    SetDesignVisible(false);
}
