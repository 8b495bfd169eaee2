#include "core/TallScreen.h"

#include "engine/Engine.h"

namespace {
bool tallScreen = false;
// A restarted engine (tests, host) starts on an ordinary screen until start-up says otherwise.
const bool kResetRegistered = (engine::addResetHook("TallScreen", [] { tallScreen = false; }), true);
}  // namespace

void Expression_18_9(int v) { tallScreen = v != 0; }
bool Stick_18_9() { return tallScreen; }
