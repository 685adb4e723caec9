#include "Unit2.h"

TGG* GG = nullptr;
