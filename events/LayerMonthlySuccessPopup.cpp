// The monthly pass popup: the header of the month and of the current step, the
// 30 rows with their free and VIP plates and claim buttons, the VIP buy button.
#include <string>

#include "core/GameClock.h"
#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "events/LayerMonthlySuccess.h"
#include "events/LayerToeCompileItems.h"
#include "events/PassNodes.h"
#include "events/ReferMonthlyDigestUnlock.h"
#include "home/LayerHardlySprout.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {
// Built-in string table entries of the layout's nodes.
constexpr int kHeader = 270, kMonthLabel = 698, kDaysLabel = 699, kNeedLabel = 276, kProgressLabel = 250;
// Entries are looked up under different parents, so childByEntry() must start from the node that
// holds them: the bar and both step boxes sit in the header, while the finished text, note, hint
// and list hang on the panel.
constexpr int kBar = 176, kReachedBox = 707, kNextBox = 708, kFinished = 271, kNote = 700;
constexpr int kBuyGroup = 701, kBuyHolder = 281, kBuyButton = 280, kBuyText = 711, kList = 289, kHint = 213;
constexpr int kRowLayout = 714, kStepNode = 73, kFreePlate = 294, kVipPlate = 283, kTick = 240;
constexpr int kFreeButton = 720, kVipButton = 309, kLights = 300, kReachedLight = 301, kStepLabel = 302;
// Texts.
constexpr int kMonthText = 147, kDaysText = 125, kNeedBefore = 145, kNeedAfter = 146, kFinishedText = 141;
constexpr int kNoteText = 148, kBuyTextRow = 143, kHintText = 134, kClaimText = 144, kUnlockText = 133;
// Row buttons carry their row in the tag: with 30 rows the VIP buttons use 10 to 39 and the free
// ones 50 to 79. onButton() gets the row back by subtraction, so the two ranges must not meet each
// other or the tags below 10.
enum Tag { kTagClose = 0, kTagOffer = 2, kTagBuy = 3, kTagBuyAlt = 4, kTagVip = 10, kTagFree = 50 };
constexpr int kOfferNameEntry = 2837;
constexpr int kOfferZ = 2, kFreeFlyZ = 3, kVipFlyZ = 0;
constexpr const char* kLightYellow = "con_purpose/con_every/edging_light_yellow/edging_light_yellow";

// Position and scale are relative to the plate that takes the icon as its child. Null comes back
// when PaletteRefresh yields no node, and init() then leaves the plate without an icon.
Node* rewardIcon(int item, int amount) {
    Node* icon = PaletteRefresh::getNode(static_cast<GameItem>(item), amount, 15, true);
    if (!icon) return nullptr;
    icon->setPosition(Vec2(82, 64));
    icon->setScale(0.55f);
    return icon;
}
}  // namespace

LayerMonthlySuccess* LayerMonthlySuccess::create() { return createObject<LayerMonthlySuccess>(); }

bool LayerMonthlySuccess::init() {
    if (!PopupLayer::init()) return false;
    // The home queue takes its next step once the popup is gone.
    continueHomeQueueOnClose();
    // Read once so that all header figures agree. With ten levels a step, 47 gives 3 still needed,
    // 7/10, a bar at 70, step 4 reached and step 5 next; 40 gives 10 needed, 0/10 and a bar at 0.
    const int done = finished();
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    header = childByEntry(panel, kHeader);
    setLabel(childByEntry(header, kMonthLabel), std::to_string(PourMonth()) + " " + getStringById(kMonthText));
    setLabel(childByEntry(header, kDaysLabel),
             std::to_string(sax_twentyfirstMeet() - EndMday()) + " " + getStringById(kDaysText));
    setLabel(childByEntry(header, kNeedLabel), getStringById(kNeedBefore) + " " +
                                                   std::to_string(kStepLevels - done % kStepLevels) + " " +
                                                   getStringById(kNeedAfter));
    setLabel(childByEntry(header, kProgressLabel), std::to_string(done % kStepLevels) + "/10");
    setBarPercent(childByEntry(header, kBar), static_cast<float>(done % kStepLevels) * 10.0f);
    setLabel(textChild(childByEntry(header, kReachedBox)), std::to_string(done / kStepLevels));
    setLabel(textChild(childByEntry(header, kNextBox)), std::to_string(done / kStepLevels + 1));
    // The header and the finished text test the same threshold from opposite sides, so one shows
    // exactly when the other is hidden.
    showIf(header, done < kCompleteLevels);
    Node* finishedText = childByEntry(panel, kFinished);
    setLabel(finishedText, getStringById(kFinishedText));
    showIf(finishedText, done >= kCompleteLevels);
    setLabel(childByEntry(panel, kNote), getStringById(kNoteText));
    wireButton(panel, kPopupCloseButton, kTagClose);
    buyButton = wireButton(childPath(panel, {kBuyGroup, kBuyHolder}), kBuyButton, kTagBuy);
    setLabel(childByEntry(buyButton, kBuyText), getStringById(kBuyTextRow));
    if (Node* hint = childByEntry(panel, kHint)) {
        hint->setVisible(false);
        if (ui::Text* text = textChild(hint)) setDropString(text, kHintText, 2);
    }
    stepList = childByEntry(panel, kList);
    auto* scroll = dynamic_cast<ui::ScrollView*>(stepList);
    if (scroll) scroll->setScrollBarWidth(0);
    for (int i = 0; i < kSteps; ++i) {
        StepNodes& nodes = steps[i];
        nodes.row = Layouts::createNode(getEncEnterBothId(kRowLayout));
        if (!nodes.row || !stepList) continue;
        // Rows run down the inner container 129 apart: row 0 at y 3828, row 29 at 87. The opening
        // scroll offset uses the same 129, so the two must change together.
        nodes.row->setPosition(Vec2(236.0f, static_cast<float>(3828 - 129 * i)));
        stepList->addChild(nodes.row);
        nodes.step = childByEntry(nodes.row, kStepNode);
        nodes.freePlate = childByEntry(nodes.step, kFreePlate);
        nodes.freeTick = childByEntry(nodes.freePlate, kTick);
        nodes.vipPlate = childByEntry(nodes.step, kVipPlate);
        nodes.vipTick = childByEntry(nodes.vipPlate, kTick);
        // A plate that swallowed touches would keep them from the list beneath, and a drag begun
        // on a plate could not scroll it.
        for (Node* plate : {nodes.freePlate, nodes.vipPlate}) {
            if (auto* widget = dynamic_cast<ui::Widget*>(plate)) widget->setSwallowTouches(false);
        }
        nodes.freeButton = wireButton(nodes.freePlate, kFreeButton, kTagFree + i);
        nodes.vipButton = wireButton(nodes.vipPlate, kVipButton, kTagVip + i);
        setLabel(textChild(nodes.freeButton), getStringById(kClaimText));
        setLabel(textChild(nodes.vipButton), getStringById(kUnlockText));
        // The reward icons join the plates further down at the default order; order 1 keeps ticks
        // and buttons drawn above them.
        for (Node* n : {nodes.freeTick, nodes.freeButton, nodes.vipTick, nodes.vipButton}) {
            if (n) n->setLocalZOrder(1);
        }
        if (nodes.freePlate) {
            // -1 marks a step without a free reward. Hiding the plate hides the tick and button
            // inside it as well, whatever DeskDisplay() later sets on them.
            if (noramlRewards[i] == -1) {
                nodes.freePlate->setVisible(false);
            } else if (Node* icon = rewardIcon(noramlRewards[i], normalCounts[i])) {
                nodes.freePlate->addChild(icon);
            }
        }
        if (nodes.vipPlate) {
            if (vipRewards[i] == -1) {
                nodes.vipPlate->setVisible(false);
            } else if (Node* icon = rewardIcon(vipRewards[i], vipCounts[i])) {
                nodes.vipPlate->addChild(icon);
            }
        }
        nodes.reachedLight = childPath(nodes.step, {kLights, kReachedLight});
        setLabel(childPath(nodes.step, {kLights, kStepLabel}), std::to_string(i + 1));
    }
    // The overlay is looked up when the delay ends, not when it is scheduled, because the home
    // overlay may be absent by then. The header is passed even when it is hidden.
    runAction(Sequence::create(DelayTime::create(1.0 / 3), CallFunc::create([this] {
                                   if (LayerHardlySprout* overlay = LayerHardlySprout::instance)
                                       overlay->tryStlMonthlyProgressQuick(header);
                               })));
    // Opens the list near the current step. All 30 rows span 129 * 30 = 3870, so 50 levels give
    // 645 - 3870 = -3225, and the offset rises towards 0, the bottom of the list. Up to 49 levels
    // the list keeps its starting position.
    if (scroll && done > 49) {
        scroll->setInnerContainerPosition(Vec2(0, static_cast<float>(129 * (done / kStepLevels) - 3870)));
    }
    DeskDisplay();
    return true;
}

// Derives every row's look from the claim flags, reached() and isVip() alone, so it can run again
// after each claim. It needs the row nodes that init() has collected, which is why init() calls it
// last.
void LayerMonthlySuccess::DeskDisplay() {
    readUnderstand();
    const int steps_ = reached();
    const bool vip = isVip();
    showIf(buyButton, !vip);
    for (int i = 0; i < kSteps; ++i) {
        StepNodes& nodes = steps[i];
        // reached() is a count and i starts at 0: with 4 steps reached, rows 0 to 3 are open.
        const bool isReached = i < steps_;
        showIf(nodes.freeTick, collected[i]);
        if (nodes.step) {
            nodes.step->setColor(isReached ? Color3B(255, 255, 255) : Color3B(200, 200, 200));
        }
        showIf(nodes.freeButton, isReached && !collected[i]);
        if (isReached) {
            // Without VIP the button stays on each reached row as an unlock button; with VIP it is
            // a claim button until the reward is taken. Its tag is the same in both roles, so
            // onButton() asks isVip() again.
            showIf(nodes.vipButton, vip ? !collectedVip[i] : true);
            setLabel(textChild(nodes.vipButton), getStringById(vip ? kClaimText : kUnlockText));
        } else {
            showIf(nodes.vipButton, false);
        }
        if (nodes.vipPlate) {
            Node* light = nodes.vipPlate->getChildByName("light");
            // VIP is not part of this test, so reached plates glow for players without the pass
            // too. Adding the light only when no child is called "light" relies on addLight()
            // giving its node that name; otherwise each refresh would add another.
            const bool waiting = isReached && !collectedVip[i];
            if (waiting && !light) {
                if (Node* added = addLight(nodes.vipPlate, kLightYellow, "animation")) added->setScaleY(1.15f);
            } else if (!waiting && light) {
                light->removeFromParent();
            }
        }
        showIf(nodes.vipTick, isReached && collectedVip[i] && vip);
        showIf(nodes.reachedLight, isReached);
    }
}

void LayerMonthlySuccess::onButton(Node* button) {
    if (isClosing()) return;
    const int tag = button->getTag();
    if (tag == kTagClose) {
        close();
        return;
    }
    if (tag == kTagBuy || tag == kTagBuyAlt) {
        sendBuyRequest(kProduct);
        return;
    }
    const bool vipTag = tag >= kTagVip && tag < kTagVip + kSteps;
    const bool freeTag = tag >= kTagFree && tag < kTagFree + kSteps;
    // A VIP row tapped without the pass leads to the offer and never gets as far as claim().
    if (tag == kTagOffer || (vipTag && !isVip())) {
        // The offer is a sibling of this popup, and its node name doubles as the check that keeps
        // a second tap from stacking another one.
        if (getParent() && !getParent()->getChildByName(getEncEnterBothId(kOfferNameEntry))) {
            if (ReferMonthlyDigestUnlock* offer = ReferMonthlyDigestUnlock::create()) {
                getParent()->addChild(offer, kOfferZ, getEncEnterBothId(kOfferNameEntry));
            }
        }
        playScreenEffect("aab_oth_follow");
        return;
    }
    if (!vipTag && !freeTag) return;
    // For example, tag 14 is VIP row 4 and tag 54 is free row 4.
    const int i = tag - (vipTag ? kTagVip : kTagFree);
    // Granted and stored at once; the fly-in only shows what was claimed.
    if (!claim(i, vipTag)) return;
    const int item = vipTag ? vipRewards[i] : noramlRewards[i];
    const int amount = vipTag ? vipCounts[i] : normalCounts[i];
    LayerToeCompileItems* flyIn = LayerToeCompileItems::create();
    // The order matters: show() builds its icons from the counts, so addBoard() precedes it, and
    // it hangs the flying twins on its parent, so addChild() does too. With item -1 the claim
    // stands but nothing flies.
    if (flyIn && item != -1 && getParent()) {
        flyIn->addBoard(static_cast<GameItem>(item), amount);
        getParent()->addChild(flyIn, vipTag ? kVipFlyZ : kFreeFlyZ);
        flyIn->show();
    }
    // Runs even when no fly-in could be shown, so the claimed row swaps its button for a tick.
    DeskDisplay();
}

void LayerMonthlySuccess::onButtonAdultTouch(Ref* sender, ui::Widget::TouchEventType type) {
    if (Node* button = pressFeedback(sender, type)) {
        if (button->getTag() == kTagClose) {
            close();
            return;
        }
        playScreenEffect("aab_oth_follow");
    }
}
