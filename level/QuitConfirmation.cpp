/*
 * Reads the live counters at the moment of the quit and creates one of two popups from the answer;
 * a null parent gets neither.
 */
#include "level/QuitConfirmation.h"

#include "engine/Node.h"
#include "inventory/ItemThird_partyQuest.h"
#include "level/LayerHookLevel.h"
#include "level/ReturnConfirmQuitLater.h"
#include "level/TicketEvents.h"

// Stars are not looked at, so a level with stars alone still gets the plain popup.
bool nothingCollectedInLevel() {
    if (ItemThird_partyQuest::tempCount >= 1) return false;
    for (const TicketEventInfo* event : TicketEvents::all()) {
        if (event->settingsQuitCounts && *event->counter.count >= 1) return false;
    }
    return true;
}

void showQuitConfirmation(engine::Node* parent) {
    if (!parent) return;
    if (nothingCollectedInLevel()) {
        if (LayerHookLevel* popup = LayerHookLevel::create()) parent->addChild(popup, 0, "LayerQuitLevel");
    } else if (ReturnConfirmQuitLater* popup = ReturnConfirmQuitLater::create()) {
        parent->addChild(popup, 0, "LayerConfireQuitLevel");
    }
}
