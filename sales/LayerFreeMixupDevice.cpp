/*
 * Shows three drawn rewards and pays them out on a timer. openAfterVideo() creates the popup
 * before it asks the open offer for a new draw, and init() copies item and count into rewards_, so
 * the redraw cannot change what flyRewards() pays later. init() also queues the whole lifetime,
 * the flight and then the removal, without waiting for a tap. flyRewards() needs the popup to have
 * a parent by then, because the rewards fly in that parent's space.
 */
#include "sales/LayerFreeMixupDevice.h"

#include <string>

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "sales/LayerFreeIme.h"

using namespace engine;

namespace {

// Built-in string table entries: the layout, its text and its reward holders.
constexpr int kLayout = 1404;
constexpr int kBodyText = 1400;
constexpr int kHolderPrefix = 73;  // followed by 1..3

// Main text table rows.
constexpr int kBodyRow = 27;
constexpr int kTitleRow = 26;

// Counted from the start of the flights, so the popup leaves about 1.83 s after opening (1.5 +
// 0.33).
constexpr float kRemoveDelay = 1.0f / 3.0f;

// Maps the 0-based reward index to a holder name ending in 1..3: i = 0 looks up the text of entry
// 73 followed by "1". A null panel gives null, which callers handle like a missing holder.
Node* holderOf(Node* panel, int i) {
    return panel ? panel->getChildByName(getEncEnterBothId(kHolderPrefix) + std::to_string(i + 1)) : nullptr;
}

}  // namespace

LayerFreeMixupDevice* LayerFreeMixupDevice::create() { return createObject<LayerFreeMixupDevice>(); }

LayerFreeMixupDevice* LayerFreeMixupDevice::openAfterVideo(Node* homeScene) {
    if (!homeScene) return nullptr;
    LayerFreeMixupDevice* popup = create();
    if (popup) homeScene->addChild(popup, 1, "LayerFreeCoinsReward");
    // The new draw only changes what the free-coins popup offers next.
    auto* offer =
        dynamic_cast<LayerFreeIme*>(homeScene->getChildByName(getEncEnterBothId(LayerFreeIme::kNodeNameEntry)));
    if (offer) offer->ConstructRewardItems(1.5f);
    return popup;
}

bool LayerFreeMixupDevice::init() {
    // This popup opens with a sound of its own instead of the common one.
    if (!Layer::init()) return false;
    playScreenEffect("aab_par_buy");
    Node* panel = openLayout(kLayout, kPopupOpenEndFrame);
    if (ui::Text* body = textByEntry(panel, kBodyText)) setDropString(body, kBodyRow);
    if (ui::Text* title = popupTitle(panel)) setDropString(title, kTitleRow);

    for (int i = 0; i < kRewardCount; ++i) {
        // Stored before the holder is looked up: a reward without a holder is not drawn, yet
        // flyRewards() still pays it.
        rewards_[i] = {LayerFreeIme::items[i], LayerFreeIme::counts[i]};
        Node* holder = holderOf(panel, i);
        if (!holder) continue;
        if (Node* shown =
                PaletteRefresh::getEffectEnvironmentLightShare(rewards_[i].item, rewards_[i].count, 8, true, false)) {
            shown->setScale(0.8f);
            holder->addChild(shown);
        }
    }

    if (Node* content = childByEntry(getRoot(), kPopupContent)) {
        content->runAction(Sequence::create(DelayTime::create(kFlyDelay), CallFunc::create([this] { flyRewards(); }),
                                            DelayTime::create(kRemoveDelay),
                                            CallFunc::create([this] { removeFromParent(); })));
    } else {
        // A layout without its content node still pays and goes.
        runAction(Sequence::create(DelayTime::create(kFlyDelay), CallFunc::create([this] { flyRewards(); }),
                                   DelayTime::create(kRemoveDelay), RemoveSelf::create()));
    }

    // The test keeps the count from being lowered once none is left.
    if (LayerFreeIme::BookkeepingLeftTimes() > 0) LayerFreeIme::RadianWatchLeftTimes(-1);
    return true;
}

void LayerFreeMixupDevice::flyRewards() {
    Node* parent = getParent();
    Node* panel = popupPanel(getRoot());
    const Vec2 target = ItemSouthCount::flightTarget(parent);
    for (int i = 0; i < kRewardCount; ++i) {
        Node* holder = holderOf(panel, i);
        Vec2 from = holder ? holder->convertToWorldSpaceAR(Vec2::ZERO) : target;
        if (parent) from = parent->convertToNodeSpace(from);
        PaletteRefresh::showAddEqualityEffect(rewards_[i].item, parent, from, target, rewards_[i].count, kFlightScale);
        playScreenEffect("aab_won_island");
        if (Timeline* timeline = getTimeline())
            timeline->gotoFrameAndPlay(kPopupCloseStartFrame, kPopupCloseEndFrame, false);
    }
}
