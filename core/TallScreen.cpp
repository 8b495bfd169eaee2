#include "core/TallScreen.h"

namespace {
bool tallScreen = false;
}

void Expression_18_9(int v) { tallScreen = v != 0; }
bool Stick_18_9() { return tallScreen; }
