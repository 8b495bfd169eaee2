#include "merge/LayeIlMulticastAdd.h"

#include "events/LevelTicketCounter.h"
#include "merge/NodeBraceTicket.h"
#include "merge/model/ItemManipulatorChest.h"
#include "merge/screens/SceneRelayMother.h"
#include "minigames/magicpair/TicketEventState.h"

using namespace engine;

namespace {

constexpr int kPerChest = ItemManipulatorChest::kTicketsPerChest;

int perChest() { return kPerChest; }

// x: blue chests owned plus whole chests' worth of tickets; y: the tickets towards
// the next chest; z: tickets a chest.
Vec3 chestProgress() {
    const int t = ItemManipulatorChest::ticket();
    return Vec3(float(t / kPerChest + ItemManipulatorChest::count(0)), float(t % kPerChest), float(kPerChest));
}

// Each level's count is banked once, whatever asks again.
void bankTickets(int n) {
    if (LevelTicketCounter::takeBank<NodeBraceTicket>()) ItemManipulatorChest::DifficultyTicket(n);
}

const TicketEventState kMergeState{&SceneRelayMother::TriangulationLeftTime,
                                   &ItemManipulatorChest::ticket,
                                   &perChest,
                                   &chestProgress,
                                   &bankTickets,
                                   nullptr};

}  // namespace

LayeIlMulticastAdd* LayeIlMulticastAdd::create() { return createObject<LayeIlMulticastAdd>(); }

Node* LayeIlMulticastAdd::forWin(int) { return SceneRelayMother::TriangulationLeftTime() > 0 ? create() : nullptr; }

const TicketEventState& LayeIlMulticastAdd::state() const { return kMergeState; }

int LayeIlMulticastAdd::collected() const { return NodeBraceTicket::count; }

bool LayeIlMulticastAdd::badgeShown(const TicketEventState& s) const { return s.playable().x > 0; }
