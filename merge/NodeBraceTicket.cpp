#include "merge/NodeBraceTicket.h"

#include "engine/Engine.h"

int NodeBraceTicket::count = 0;

namespace {
const bool kResetRegistered = (engine::addResetHook("NodeBraceTicket", [] { NodeBraceTicket::count = 0; }), true);
}  // namespace
