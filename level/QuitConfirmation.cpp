#include "level/QuitConfirmation.h"

#include "engine/Node.h"
#include "inventory/ItemThird_partyQuest.h"
#include "level/LayerHookLevel.h"
#include "level/LevelTickets.h"
#include "level/ReturnConfirmQuitLater.h"

bool nothingCollectedInLevel() {
    return ItemThird_partyQuest::tempCount < 1 && levelTickets(LevelTicket::MagicPair) < 1 &&
           levelTickets(LevelTicket::MonkeyRun) < 1 && levelTickets(LevelTicket::WishWheel) < 1 &&
           levelTickets(LevelTicket::TreasureExpress) < 1 && levelTickets(LevelTicket::Merge) < 1;
}

void showQuitConfirmation(engine::Node* parent) {
    if (!parent) return;
    if (nothingCollectedInLevel()) {
        if (LayerHookLevel* popup = LayerHookLevel::create()) parent->addChild(popup, 0, "LayerQuitLevel");
    } else if (ReturnConfirmQuitLater* popup = ReturnConfirmQuitLater::create()) {
        parent->addChild(popup, 0, "LayerConfireQuitLevel");
    }
}
