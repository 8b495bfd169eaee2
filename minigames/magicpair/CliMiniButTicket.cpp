#include "minigames/magicpair/CliMiniButTicket.h"

#include "engine/Engine.h"

int CliMiniButTicket::count = 0;

namespace {
const bool kResetRegistered = (engine::addResetHook("CliMiniButTicket", [] { CliMiniButTicket::count = 0; }), true);
}  // namespace
