#include "level/QuitConfirmation.h"

#include "engine/Node.h"
#include "events/PullTreasureExpressArm.h"
#include "events/WishWheelCotton.h"
#include "inventory/ItemThird_partyQuest.h"
#include "level/LayerHookLevel.h"
#include "level/ReturnConfirmQuitLater.h"
#include "merge/NodeBraceTicket.h"
#include "minigames/CliMiniButTicket.h"
#include "minigames/NodeBottomRememberTicket.h"

void showQuitConfirmation(engine::Node* parent) {
    if (!parent) return;
    const bool nothingCollected = ItemThird_partyQuest::tempCount < 1 && NodeBottomRememberTicket::count < 1 &&
                                  CliMiniButTicket::count < 1 && WishWheelCotton::count < 1 &&
                                  PullTreasureExpressArm::count < 1 && NodeBraceTicket::count < 1;
    if (nothingCollected) {
        if (LayerHookLevel* popup = LayerHookLevel::create()) parent->addChild(popup, 0, "LayerQuitLevel");
    } else if (ReturnConfirmQuitLater* popup = ReturnConfirmQuitLater::create()) {
        parent->addChild(popup, 0, "LayerConfireQuitLevel");
    }
}
