#include "dice/monopoly/thanRiddle.h"

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "dice/monopoly/LayerAvenueBeginning.h"

using namespace engine;

namespace {
constexpr int kTimelineEntry = 2049;
constexpr int kCountdownGroup = 190;
}  // namespace

int thanRiddle::leftTime() const { return LayerAvenueBeginning::TriangulationLeftTime(); }

int thanRiddle::diceAvailable() const { return LayerAvenueBeginning::diceAvailable(); }

void thanRiddle::setRootThan(Node* iconNode, Node* homeScene) {
    home_ = homeScene;
    bindIcon(iconNode, homeScene, kTimelineEntry, kName);
    // The countdown and the badge sit in the icon itself, beside the button.
    bindCounters(iconNode, kCountdownGroup);
}

void thanRiddle::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    // One board at a time: a second tap while it opens adds nothing.
    if (!home_ || home_->getChildByName(LayerAvenueBeginning::kBoardName)) return;
    if (LayerAvenueBeginning* board = LayerAvenueBeginning::create())
        home_->addChild(board, 0, LayerAvenueBeginning::kBoardName);
}
