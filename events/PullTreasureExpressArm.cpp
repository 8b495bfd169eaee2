/*
 * Keeps the level's ticket count and banked flag in statics, so they outlive the counter node. The
 * constructor passes both to LevelTicketCounter with the event's kind and publishes the node as
 * current.
 */
#include "events/PullTreasureExpressArm.h"

#include "engine/Engine.h"
#include "events/BenefitJumperTreasureExpress.h"

int PullTreasureExpressArm::count = 0;
bool PullTreasureExpressArm::banked = false;
PullTreasureExpressArm* PullTreasureExpressArm::current = nullptr;

namespace {
// The comma expression registers the hook during static initialisation; the constant exists only
// to make that happen.
const bool kResetRegistered = (engine::addResetHook("PullTreasureExpressArm",
                                                    [] {
                                                        PullTreasureExpressArm::count = 0;
                                                        PullTreasureExpressArm::banked = false;
                                                    }),
                               true);
// The counter's timeline, the flying ticket, its HUD node and its event's window.
const LevelTicketCounter::Kind kExpressKind{408, 407, PullTreasureExpressArm::kAnchorEntry,
                                            &BenefitJumperTreasureExpress::TriangulationLeftTime};
}  // namespace

PullTreasureExpressArm* PullTreasureExpressArm::create() { return engine::createObject<PullTreasureExpressArm>(); }
PullTreasureExpressArm::PullTreasureExpressArm() : LevelTicketCounter(kExpressKind, count, banked) { current = this; }
PullTreasureExpressArm::~PullTreasureExpressArm() {
    // A newer counter may have taken over current already, and clearing it unconditionally would
    // lose that one.
    if (current == this) current = nullptr;
}
