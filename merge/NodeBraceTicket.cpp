/*
 * Backs the merge ticket counter with statics that outlive it, returns the numbers to zero through
 * the engine's reset hook, and tracks the counter built last.
 */
#include "merge/NodeBraceTicket.h"

#include "engine/Engine.h"
#include "merge/screens/SceneRelayMother.h"

int NodeBraceTicket::count = 0;
bool NodeBraceTicket::banked = false;
NodeBraceTicket* NodeBraceTicket::current = nullptr;

namespace {
// The comma expression makes the registration an initialiser, so the hook is installed during
// static initialisation.
const bool kResetRegistered = (engine::addResetHook("NodeBraceTicket",
                                                    [] {
                                                        NodeBraceTicket::count = 0;
                                                        NodeBraceTicket::banked = false;
                                                    }),
                               true);
// The counter's timeline, the flying ticket, its HUD node and the season's clock.
const LevelTicketCounter::Kind kMergeKind{3125, 3124, NodeBraceTicket::kAnchorEntry,
                                          &SceneRelayMother::TriangulationLeftTime};
}  // namespace

NodeBraceTicket* NodeBraceTicket::create() { return engine::createObject<NodeBraceTicket>(); }
NodeBraceTicket::NodeBraceTicket() : LevelTicketCounter(kMergeKind, count, banked) { current = this; }
NodeBraceTicket::~NodeBraceTicket() {
    // A newer counter may already have replaced this one, and its pointer must survive.
    if (current == this) current = nullptr;
}
