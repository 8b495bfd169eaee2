#include "minigames/magicpair/NodeBottomRememberTicket.h"

#include "engine/Engine.h"

int NodeBottomRememberTicket::count = 0;

namespace {
const bool kResetRegistered =
    (engine::addResetHook("NodeBottomRememberTicket", [] { NodeBottomRememberTicket::count = 0; }), true);
}  // namespace
