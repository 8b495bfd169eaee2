#include "events/WishWheelCotton.h"

#include "engine/Engine.h"

int WishWheelCotton::count = 0;

namespace {
const bool kResetRegistered = (engine::addResetHook("WishWheelCotton", [] { WishWheelCotton::count = 0; }), true);
}  // namespace
