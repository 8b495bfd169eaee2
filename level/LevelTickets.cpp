/*
 * Routes each event to the static counter its own class keeps; nothing is copied or stored here.
 */
#include "level/LevelTickets.h"

#include "events/PullTreasureExpressArm.h"
#include "events/WishWheelCotton.h"
#include "merge/NodeBraceTicket.h"
#include "minigames/magicpair/CliMiniButTicket.h"
#include "minigames/magicpair/NodeBottomRememberTicket.h"

int levelTickets(LevelTicket event) {
    switch (event) {
        case LevelTicket::MagicPair: return NodeBottomRememberTicket::count;
        case LevelTicket::MonkeyRun: return CliMiniButTicket::count;
        case LevelTicket::Merge: return NodeBraceTicket::count;
        case LevelTicket::WishWheel: return WishWheelCotton::count;
        case LevelTicket::TreasureExpress: return PullTreasureExpressArm::count;
    }
    // Reached only by a value outside the enumeration, such as a cast integer, which counts as no
    // tickets.
    return 0;
}
