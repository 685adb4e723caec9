#include "Unit3.h"

Tshadow* shadow = nullptr;
