#include "events/PassVipConfirmation.h"

#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "events/PrintFarmPass.h"

using namespace engine;

bool PassVipConfirmation::initWithLayout(int layoutEntry) {
    Node* panel = openLayout(layoutEntry, kPopupOpenEndFrame);
    ui::Widget* button = wireButton(panel, kButtonEntry, 0);
    if (ui::Text* label = textChild(button)) setDropString(label, kButtonText);
    if (ui::Text* title = textByEntry(panel, kTitleTextEntry)) setDropString(title, kTitleText);
    return true;
}

void PassVipConfirmation::onButton(Node* button) {
    if (isClosing() || button->getTag() != 0) return;
    onConfirmed();
    close();
}

LayerFontCommpleteHoldPass* LayerFontCommpleteHoldPass::create() { return createObject<LayerFontCommpleteHoldPass>(); }

void LayerFontCommpleteHoldPass::onConfirmed() {
    // Only a season whose VIP track was never claimed starts it at step 1: a second
    // purchase must not re-open the VIP rewards already claimed.
    if (getDefaultCall(PrintFarmPass::kVipCollectKey, -1) == -1) setDefaultDumpling(PrintFarmPass::kVipCollectKey, 0);
}

LayerBuyCommpleteYipCheckpoint* LayerBuyCommpleteYipCheckpoint::create() {
    return createObject<LayerBuyCommpleteYipCheckpoint>();
}
