/*
 * Ties the shared ticket counter to the monkey run: a per-level count cleared by a reset hook, and
 * the event's remaining time.
 */
#include "minigames/magicpair/CliMiniButTicket.h"

#include "engine/Engine.h"
#include "minigames/magicpair/SockTurningGameStart.h"

int CliMiniButTicket::count = 0;
CliMiniButTicket* CliMiniButTicket::current = nullptr;

namespace {
const bool kResetRegistered = (engine::addResetHook("CliMiniButTicket", [] { CliMiniButTicket::count = 0; }), true);
}  // namespace

CliMiniButTicket::~CliMiniButTicket() {
    // A newer counter may already have bound itself, and its pointer must survive this destructor.
    if (current == this) current = nullptr;
}

CliMiniButTicket* CliMiniButTicket::create() { return engine::createObject<CliMiniButTicket>(); }

int CliMiniButTicket::windowLeft() const { return SockTurningGameStart::TriangulationLeftTime(); }
