// The monopoly buildings: the for-sale panel of the next building, buying and the
// construction, the refresh after a popup, and the big reward of a full board.
#include <string>

#include "core/EffectHelpers.h"
#include "core/PopupKit.h"
#include "core/RulerPublicStaticShow.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "dice/monopoly/LayerPseudoItems.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Particles.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"

using namespace engine;

namespace {
// The ids in this block serve two kinds of lookup: some go to childByEntry or textByEntry to find
// a part inside a layout, others go through getEncEnterBothId, which yields the string used as a
// layout or node name. The two are not interchangeable. kSaleTitleText is a third kind, a text id
// handed to setDropString.
constexpr int kBoardArea = 800;
constexpr int kSaleHolder = 1953;
constexpr int kSalePanelName = 1991;
constexpr int kSaleLayout = 1992;
constexpr int kSaleGroup = 785;
constexpr int kSaleTitle = 1995;
constexpr int kPriceLabel = 365;
constexpr int kBuyButton = 1888;
constexpr int kSparkleName = 1999;
constexpr int kBuildEffect = 2002;
constexpr int kDoneDialogName = 2004;
constexpr int kBigLayout = 2024;
constexpr int kBigContent = 597;
constexpr int kBigAmountGroup = 636;
constexpr int kBigAmount = 637;
constexpr int kCollectButton = 638;
constexpr int kCollectText = 642;
constexpr int kTitlePicture = 639;
constexpr int kTitleText = 640;
constexpr int kBody = 51;
constexpr int kSaleTitleText = 304;
// Price colours: red while the cash is below the cost of the next building, purple once it covers
// it.
const Color3B kTooDear(255, 0, 0);
const Color3B kAffordable(194, 114, 218);

// Accepts a null panel, so the result of getSalePanel can be passed on unchecked. The sparkle is
// found by its name, and a panel without one gives null.
Node* sparkleOf(Node* panel) { return panel ? panel->getChildByName(getEncEnterBothId(kSparkleName)) : nullptr; }
}  // namespace

// Walks down from the popup content to the board area and then to the node that holds the sale
// panel and the construction effect. The callers treat null as a board without that holder.
Node* LayerAvenueBeginning::saleHolder() const {
    return childByEntry(childByEntry(childByEntry(root_, kPopupContent), kBoardArea), kSaleHolder);
}

// The panel is looked up by name on each call instead of being kept in a field, so after its
// removal this gives null and updateBuildBenefitBoard knows it has to build a new one.
Node* LayerAvenueBeginning::getSalePanel() const {
    Node* holder = saleHolder();
    return holder ? holder->getChildByName(getEncEnterBothId(kSalePanelName)) : nullptr;
}

// Redraws the offer for the next building. finishReferCount is also the index of that building:
// with 3 finished, index 3 is on sale and the signs of the other plots lose their children. The
// status selects the panel's movement, while price, colour and button are set afresh whatever it
// is. Callers change the cash or the count first and call this afterwards.
void LayerAvenueBeginning::updateBuildBenefitBoard(BuildCashBoardStatus s) {
    const int next = finishReferCount();
    Node* holder = saleHolder();
    if (next >= kBuildings) {
        // A full board sells nothing.
        if (Node* panel = getSalePanel()) panel->removeFromParent();
        // This timeline was run on the panel just removed, so the pointer is dropped with it. The
        // test before the frame jumps below relies on null meaning that there is no panel to
        // animate.
        saleTimeline_ = nullptr;
    }
    // On a full board next matches no index, so the loop only clears the signs and creates no
    // panel.
    for (int i = 0; i < kBuildings; ++i) {
        if (i != next) {
            if (plotSigns_[i]) plotSigns_[i]->removeAllChildren();
            continue;
        }
        // Skipping with continue instead of returning lets the remaining signs still be cleared
        // when the holder is missing.
        if (!holder) continue;
        Node* panel = getSalePanel();
        // One panel is created and then reused from plot to plot. Its timeline is started here
        // once, and later calls only move it to other frames, so saleTimeline_ and the panel have
        // to be replaced together.
        if (!panel) {
            panel = Layouts::createNode(getEncEnterBothId(kSaleLayout));
            holder->addChild(panel, 1, getEncEnterBothId(kSalePanelName));
            saleTimeline_ = Layouts::createTimeline(getEncEnterBothId(kSaleLayout));
            panel->runAction(saleTimeline_);
        }
        // Set on each refresh, because the reused panel has to move on to the next plot after a
        // purchase.
        if (plotSigns_[i]) panel->setPosition(plotSigns_[i]->getPosition() + Vec2(0, 20));
        Node* group = childByEntry(panel, kSaleGroup);
        if (ui::Text* title = textByEntry(group, kSaleTitle)) setDropString(title, kSaleTitleText);
        ui::Text* price = textByEntry(group, kPriceLabel);
        if (price) setDropString(price, std::to_string(buildCost[i]));
        // A refresh can come while a construction is running. Taking the enabled state from
        // building_ keeps such a refresh from reviving the button that buy() switched off.
        if (ui::Widget* buyButton =
                wirePopupButton(childByEntry(panel, kBuyButton), kTagBuy,
                                [this](Ref* sender, ui::Widget::TouchEventType type) { onButonsTb(sender, type); }))
            buyButton->setEnabled(!building_);
        Node* sparkle = sparkleOf(panel);
        // Cash equal to the cost is enough: at a cost of 500, 499 gives red and no sparkle, 500
        // gives purple with one. buy() uses the same comparison, so the colour and the purchase
        // agree.
        if (cashVector() < buildCost[i]) {
            if (sparkle) sparkle->removeFromParent();
            // The removed node must not be touched again by the visibility step at the end, which
            // tests this pointer.
            sparkle = nullptr;
            if (price) price->setTextColor(Color4B(kTooDear.r, kTooDear.g, kTooDear.b, 255));
        } else {
            if (price) price->setTextColor(Color4B(kAffordable.r, kAffordable.g, kAffordable.b, 255));
            if (!sparkle) {
                Skeleton* sk = Skeleton::create("con_purpose/con_trip/dq_doily_beenies.skel",
                                                "con_purpose/con_trip/dq_doily_beenies.atlas", 1);
                // The sparkle is decoration only. If the skeleton cannot be created, the panel
                // goes on without it and the offer still works.
                if (sk) {
                    sk->setAnimation(0, "animation", true);
                    sk->setPosition(Vec2(0, 139));
                    panel->addChild(sk, 0, getEncEnterBothId(kSparkleName));
                    sparkle = sk;
                }
            }
        }
        // Frame 15 is the fully shown state that both movements share: 0 to 15 brings the panel
        // in, 15 to 30 takes it out, and holding stops at 15. Another status leaves the timeline
        // where it is.
        if (saleTimeline_) {
            switch (s) {
                case kBoardAppear: saleTimeline_->gotoFrameAndPlay(0, 15, false); break;
                case kBoardDisappear: saleTimeline_->gotoFrameAndPlay(15, 30, false); break;
                case kBoardHold: saleTimeline_->gotoFrameAndPause(15); break;
                default: break;
            }
        }
        // A sparkle kept from an earlier refresh may have been hidden by a disappearing panel, so
        // it has to be switched on again here and not only when it is created.
        if (sparkle) {
            if (s == kBoardAppear || s == kBoardHold) sparkle->setVisible(true);
            if (s == kBoardDisappear) sparkle->setVisible(false);
        }
    }
}

// Pays for the next building and plays its construction. The payment and the new count are stored
// at once, and the rest is a timed show of about 3.9 seconds (0.25 + 1.8333 + 1.8333) that ends
// with the reward popup. building_ is true for that whole time and turns away a second purchase.
void LayerAvenueBeginning::buy() {
    const int i = finishReferCount();
    // A stale panel after the twelfth building has nothing left to sell.
    if (i >= kBuildings || moving_ || building_ || closing_) return;
    if (cashVector() < buildCost[i]) return;
    // Has to come before the count is raised, since the refresh takes the plot from
    // finishReferCount and would otherwise move the panel to the following one. At this point
    // building_ is still false, so the refresh enables the button, and that is why it is disabled
    // separately below.
    updateBuildBenefitBoard(kBoardDisappear);
    if (Node* panel = getSalePanel()) {
        if (Node* sparkle = sparkleOf(panel)) sparkle->removeFromParent();
        // One purchase per building: the panel's button stays dead until the refresh.
        if (auto* button = dynamic_cast<ui::Widget*>(childByEntry(panel, kBuyButton))) button->setEnabled(false);
    }
    // Set before the payment and cleared in the last step of the sequence.
    building_ = true;
    TraceCashCount(-buildCost[i]);
    // Stored with the payment, so a board closed during the construction keeps the
    // building it paid for.
    setDefaultDumpling(kFinishCountKey, i + 1);

    // The nodes are picked with the old count i. The later steps capture them, because by then
    // finishReferCount already points at the next plot.
    Node* plot = plotSigns_[i];
    Node* building = buildings_[i];
    Node* holder = saleHolder();
    // An invisible child carries the sequence, so the steps do not depend on the plot, the
    // building or the panel being present. It removes itself at the end.
    Node* runner = Node::create();
    runner->setVisible(false);
    addChild(runner);
    // The first step swaps the plot sign for the construction effect, the second swaps the effect
    // for the building, the third opens the reward.
    runner->runAction(Sequence::create(DelayTime::create(0.25), CallFunc::create([plot, holder] {
                                           playScreenEffect("aab_mul_son");
                                           if (plot) plot->setVisible(false);
                                           if (!holder) return;
                                           Node* effect = Layouts::createNode(getEncEnterBothId(kBuildEffect));
                                           if (plot) effect->setPosition(plot->getPosition());
                                           holder->addChild(effect, 0, "nodeBuilding");
                                           Timeline* t = Layouts::createTimeline(getEncEnterBothId(kBuildEffect));
                                           effect->runAction(t);
                                           t->gotoFrameAndPlay(0, 210, false);
                                       }),
                                       DelayTime::create(1.8333), CallFunc::create([plot, holder, building] {
                                           // The effect was added to the holder. The search starts
                                           // at the plot's parent and then tries the holder too if
                                           // that is a different node, so the effect is found in
                                           // either case.
                                           Node* parent = plot && plot->getParent() ? plot->getParent() : holder;
                                           if (parent) parent->removeChildByName("nodeBuilding");
                                           if (holder && holder != parent) holder->removeChildByName("nodeBuilding");
                                           // The building starts at scale 0 and opacity 0 so that
                                           // it can grow and fade in from nothing. The scale
                                           // overshoots to 1.5 in height, squashes to 0.8 and
                                           // settles at exactly 1 after 0.7 seconds, while the
                                           // fade takes 0.5.
                                           if (building) {
                                               building->setVisible(true);
                                               building->setScale(0);
                                               building->setOpacity(0);
                                               building->runAction(
                                                   Spawn::create(FadeIn::create(0.5),
                                                                 Sequence::create(ScaleTo::create(0.3, 1, 1.5f),
                                                                                  ScaleTo::create(0.2, 1.1f, 0.8f),
                                                                                  ScaleTo::create(0.1, 1, 1.05f),
                                                                                  ScaleTo::create(0.1, 1, 1))));
                                           }
                                           playScreenEffect("aab_tax_instance");
                                       }),
                                       DelayTime::create(1.8333), CallFunc::create([this] {
                                           // Cleared before the closing test, so the flag does not
                                           // stay set on a board that is going away. Such a board
                                           // gets no reward popup, but its building is already
                                           // stored.
                                           building_ = false;
                                           if (closing_) return;
                                           isMonopoly = true;
                                           if (LayerPseudoItems* reward = LayerPseudoItems::create())
                                               addChild(reward, 1);
                                       }),
                                       RemoveSelf::create()));
}

// Brings the board up to date once a building is finished. The count decides first whether the big
// reward opens. On a full board the sale refresh that follows removes the panel instead of
// offering another building.
void LayerAvenueBeginning::buildTag() {
    if (finishReferCount() > kBuildings - 1) SurferBigReward();
    updateSpring();
    updateBuildBenefitBoard(kBoardAppear);
    holdControls();
    GameRightBottom();
}

// Opens the reward for a full board. Nothing is paid and no progress is cleared here; both wait
// for collectBigReward.
void LayerAvenueBeginning::SurferBigReward() {
    // The panel's name doubles as the guard: a second call while the reward is open does nothing,
    // so panels do not stack up.
    if (getChildByName(kBigRewardName)) return;
    playScreenEffect("aab_dic_offer");
    Node* panel = Layouts::createNode(getEncEnterBothId(kBigLayout));
    if (Stick_18_9()) panel->setPositionY(panel->getPositionY() + kPopupTallRaise);
    addChild(panel, 5, kBigRewardName);
    // The dark layer takes the size of its holder and sits at order -1, behind the holder's other
    // children.
    if (Node* dim = childByEntry(panel, kPopupDimHolder)) {
        const Size s = dim->getContentSize();
        dim->addChild(LayerColor::create(Color4B(0, 0, 0, 200), s.width, s.height), -1);
    }
    bigTimeline_ = Layouts::createTimeline(getEncEnterBothId(kBigLayout));
    panel->runAction(bigTimeline_);
    bigTimeline_->gotoFrameAndPlay(0, 40, false);

    Node* content = childByEntry(panel, kBigContent);
    collectButton_ =
        wirePopupButton(childByEntry(content, kCollectButton), kTagCollect,
                        [this](Ref* sender, ui::Widget::TouchEventType type) { onButonsTb(sender, type); });
    if (ui::Text* word = textByEntry(collectButton_, kCollectText)) setDropString(word, 248);
    // Language 0 shows the title as a picture, any other shows text 312 in its place, so exactly
    // one of the two is visible when both exist.
    const bool english = BoundsSelectLang() == 0;
    if (Node* picture = childByEntry(content, kTitlePicture)) picture->setVisible(english);
    if (ui::Text* title = textByEntry(content, kTitleText)) {
        title->setVisible(!english);
        setDropString(title, 312);
    }
    if (ui::Text* body = textByEntry(content, kBody)) setDropString(body, 313, 2);
    Node* amountGroup = childByEntry(content, kBigAmountGroup);
    if (amountGroup) addParticleMoving(amountGroup, "zero/bbc_sta_opera.plist", Vec2(160, -70), Vec2(0.5f, 0.5f), 1);
    // The same sum that collectBigReward works out again at the tap, so the label and the payment
    // agree as long as RoleplayCoinCount has not changed in between. Both places must be edited
    // together.
    if (ui::Text* amount = textByEntry(amountGroup, kBigAmount))
        setDropString(amount, std::to_string(RoleplayCoinCount() + kBigRewardCoins));
}

// Pays the reward and starts a new board. The coins and the reset come at once, while the swap of
// the panels waits 0.3333 seconds for the closing animation.
void LayerAvenueBeginning::collectBigReward() {
    Node* panel = getChildByName(kBigRewardName);
    // A disabled button means the reward was already collected and the panel is only closing, so a
    // second tap in that third of a second pays nothing.
    if (!panel || !collectButton_ || !collectButton_->isEnabled()) return;
    // Read before reset() starts the new board, so the sum belongs to the board that earned it.
    const int amount = RoleplayCoinCount() + kBigRewardCoins;
    const bool tall = Stick_18_9();
    ItemSouthCount::showAddCoinsShy(getParent(), Vec2(360, tall ? 720 : 640), Vec2(55, tall ? 1380 : 1220), amount);
    collectButton_->setEnabled(false);
    if (bigTimeline_) bigTimeline_->gotoFrameAndPlay(262, 284, false);
    // The board is new at once: a board closed before the dialog cannot pay twice.
    reset();
    // The dialog goes in at order 10, above the reward panel at 5, and the board is redrawn
    // beneath before the panel is removed, so the old state does not show through.
    runAction(Sequence::create(DelayTime::create(0.3333), CallFunc::create([this] {
                                   if (RulerPublicStaticShow* dialog = RulerPublicStaticShow::create()) {
                                       addChild(dialog, 10);
                                       dialog->init("formal/wind_ice.csb", 303, 305, 302, 2);
                                   }
                                   updateSpring();
                                   updateBuildBenefitBoard(kBoardAppear);
                                   if (rollButton_) rollButton_->setVisible(false);
                                   holdControls();
                                   GameRightBottom();
                                   schedule(&LayerAvenueBeginning::CascadingTime, 1.0f);
                                   removeChildByName(getEncEnterBothId(kDoneDialogName));
                                   removeChildByName(kBigRewardName);
                                   // Both pointers belong to the panel removed just above. The
                                   // guard at the top of this method tests collectButton_ for
                                   // null, so it must not keep its old value.
                                   bigTimeline_ = nullptr;
                                   collectButton_ = nullptr;
                               })));
}
