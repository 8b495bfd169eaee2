// The farm pass popup: the header of the current step, the 20 steps with their
// free and VIP plates, the claim button and the VIP buttons.
#include <cmath>
#include <string>

#include "core/Notifications.h"
#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/NotificationCenter.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "events/LayerBuyProcedureIcecarving.h"
#include "events/LayerToeCompileItems.h"
#include "events/PassNodes.h"
#include "events/PrintFarmPass.h"
#include "inventory/PaletteRefresh.h"
#include "level/LevelPennypenceCorner.h"

using namespace engine;

namespace {
// Built-in string table entries of the layout's nodes.
constexpr int kHeader = 270, kFinished = 271, kLightBlueBack = 273, kLightPurpleBack = 272;
// Entry numbers are not unique to one node: 283 is both the gold button and a step's VIP plate,
// 291 both the list's pointer and a plate's lock, 240 both the owned mark and a tick. Which node a
// lookup means depends on the parent it starts from, so changing that parent can pick another
// node.
constexpr int kTitle = 275, kStepEndLabel = 276, kProgressLabel = 250, kBar = 176;
constexpr int kClaimArea = 278, kClaimButton = 279, kOfferButton = 280, kBuyArea = 281, kGoldButton = 283;
constexpr int kGoldText = 287, kGoldPrice = 285, kGoldOwned = 240, kGoldLight = 81;
constexpr int kList = 289, kPointer = 291, kStepPrefix = 292, kReachedTick = 293, kFreePlate = 294;
constexpr int kFreeGlow = 297, kVipPlate = 283, kTick = 240, kLock = 291, kStepLights = 300, kReachedLight = 301;
constexpr int kEndLabel = 302, kHint = 213;
// Texts.
constexpr int kTitleText = 129, kClaimText = 131, kVipText = 132, kGoldTextRow = 133, kHintText = 134;
enum Tag { kTagClose = 0, kTagClaim = 1, kTagOffer = 2, kTagBuy = 3, kTagBuyGold = 4 };
constexpr int kOfferZ = 2;
// One above the offer, so a fly-in is drawn over an offer open under the same parent.
constexpr int kFlyInZ = 3;
constexpr int kOfferNameEntry = 2835;
constexpr const char* kLightSquare = "con_purpose/con_every/Cross_light_square/Cross_light_square";
constexpr const char* kLightGreen = "con_purpose/con_every/farm_pass_green/farm_pass_green";
constexpr const char* kLightGold = "con_purpose/con_every/farm_pass_gold/farm_pass_gold";
constexpr const char* kLightYellow = "con_purpose/con_every/edging_light_yellow/edging_light_yellow";

// Puts two copies of one light on the same spot with different animations, the second at 0.9 speed
// so that the two drift apart. The second is positioned and slowed only if it is a Skeleton, since
// the time scale is set through that type.
void addLightPair(Node* parent, const char* base, float scale, Vec2 at) {
    if (Node* first = addLight(parent, base, "animation1", scale)) first->setPosition(at);
    if (auto* second = dynamic_cast<Skeleton*>(addLight(parent, base, "animation2", scale))) {
        second->setPosition(at);
        second->setTimeScale(0.9f);
    }
}

// Builds an icon for one unit at half size; its text is enlarged by 1.3 within that, so it ends at
// 0.65 of its own size. The caller must attach the icon and must expect null.
Node* rewardIcon(int item, Vec2 at) {
    Node* icon = PaletteRefresh::getNode(static_cast<GameItem>(item), 1, 5, false);
    if (!icon) return nullptr;
    icon->setPosition(at);
    icon->setScale(0.5f);
    if (Node* text = icon->getChildByName("Text")) text->setScale(1.3f);
    return icon;
}
}  // namespace

PrintFarmPass* PrintFarmPass::create() { return createObject<PrintFarmPass>(); }

// Does the one-time work: finds and caches nodes, wires buttons, adds lights and icons, shifts
// parts for tall screens. What depends on progress or VIP in the list and buttons is left to
// DeskDisplay, called last because it needs the cached nodes.
bool PrintFarmPass::init() {
    if (!PopupLayer::init()) return false;
    // The home queue takes its next step once the popup is gone.
    continueHomeQueueOnClose();
    const int level = LevelPennypenceCorner::level();
    panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    runningHeader = childByEntry(panel, kHeader);
    finishedText = childByEntry(panel, kFinished);
    // The header and the finished text exclude each other. They are chosen here alone, so a later
    // DeskDisplay does not switch them.
    showIf(runningHeader, !seasonOver());
    showIf(finishedText, seasonOver());
    if (Node* blue = addLight(childByEntry(panel, kLightBlueBack), kLightSquare, "blue_light")) {
        blue->setPosition(Vec2(2, 3));
        blue->setScaleX(1.13f);
        blue->setScaleY(1.1f);
    }
    if (Node* purple = addLight(childByEntry(panel, kLightPurpleBack), kLightSquare, "purple_light", 1.1f)) {
        purple->setPosition(Vec2(1, 3));
    }
    if (ui::Widget* close = wireButton(panel, kPopupCloseButton, kTagClose); close && Stick_18_9()) {
        close->setPositionY(close->getPositionY() + kPopupTallRaise);
    }
    setLabel(childByEntry(panel, kTitle), getStringById(kTitleText));
    setLabel(childByEntry(runningHeader, kStepEndLabel), std::to_string(stepEndLevel()));
    setLabel(childByEntry(runningHeader, kProgressLabel), std::to_string(stepProgress()) + "/10");
    // Ten levels fill the bar, so each one is worth 10 percent: a progress of 7 gives 70.
    setBarPercent(childByEntry(runningHeader, kBar), stepProgress() * 10.0f);

    Node* claimArea = childByEntry(panel, kClaimArea);
    if (claimArea && Stick_18_9()) claimArea->setPositionY(claimArea->getPositionY() - kPopupTallRaise);
    claimButton = wireButton(claimArea, kClaimButton, kTagClaim);
    setLabel(textChild(claimButton), getStringById(kClaimText));
    offerButton = wireButton(claimArea, kOfferButton, kTagOffer);
    setLabel(textChild(offerButton), getStringById(kVipText));
    addLightPair(offerButton, kLightGreen, 1.0f, Vec2(8, 10));
    // The buy area has its own node under the same entry as the offer button. The separate tag
    // makes this one send the purchase instead of opening the offer.
    buyButton = wireButton(childByEntry(panel, kBuyArea), kOfferButton, kTagBuy);
    setLabel(textChild(buyButton), getStringById(kVipText));
    buyGoldButton = wireButton(panel, kGoldButton, kTagBuyGold);
    setLabel(childPath(buyGoldButton, {kGoldPrice, kGoldText}), getStringById(kGoldTextRow));
    addLightPair(childByEntry(buyGoldButton, kGoldLight), kLightGold, 1.23f, Vec2(-1, 2));

    stepList = childByEntry(panel, kList);
    if (auto* scroll = dynamic_cast<ui::ScrollView*>(stepList)) {
        scroll->setScrollBarWidth(0);
        // Moved once here: a refresh must not move the list again.
        if (Stick_18_9()) scroll->setPositionY(scroll->getPositionY() - kPopupTallRaise);
    }
    pointer = childByEntry(stepList, kPointer);
    if (Node* hint = childByEntry(panel, kHint)) {
        hint->setVisible(false);
        if (ui::Text* text = textChild(hint)) setDropString(text, kHintText, 2);
    }
    // Subtracting 1 keeps the last level of a season inside it: level 200 gives 199 / 200 * 200 =
    // 0, while level 201 gives 200.
    const int seasonStart = (level - 1) / kSeasonLevels * kSeasonLevels;
    for (int i = 0; i < kSteps; ++i) {
        // Step nodes are numbered from 1, the arrays from 0.
        Node* step =
            stepList ? stepList->getChildByName(getEncEnterBothId(kStepPrefix) + std::to_string(i + 1)) : nullptr;
        // A scroll view can keep its children in an inner container, so a step not found on the
        // list itself is searched for there.
        if (auto* inner = dynamic_cast<ui::ScrollView*>(stepList); !step && inner && inner->getInnerContainer()) {
            step = inner->getInnerContainer()->getChildByName(getEncEnterBothId(kStepPrefix) + std::to_string(i + 1));
        }
        StepNodes& nodes = steps[i];
        nodes.reachedTick = childByEntry(step, kReachedTick);
        nodes.freePlate = childByEntry(step, kFreePlate);
        nodes.freeTick = childByEntry(nodes.freePlate, kTick);
        nodes.freeGlow = childByEntry(step, kFreeGlow);
        nodes.vipPlate = childByEntry(step, kVipPlate);
        nodes.vipTick = childByEntry(nodes.vipPlate, kTick);
        nodes.vipLock = childByEntry(nodes.vipPlate, kLock);
        nodes.reachedLight = childPath(step, {kStepLights, kReachedLight});
        nodes.endLabel = childPath(step, {kStepLights, kEndLabel});
        // The plates only display; claiming goes through the one claim button, which takes every
        // waiting reward together.
        for (Node* plate : {nodes.freePlate, nodes.vipPlate}) {
            if (auto* widget = dynamic_cast<ui::Widget*>(plate)) widget->setTouchEnabled(false);
        }
        // Icons are added here and not in DeskDisplay, where each refresh would stack another copy
        // on the plate.
        if (nodes.vipPlate && vipRewards[i] != -1) {
            if (Node* icon = rewardIcon(vipRewards[i], Vec2(120.5f, 76.5f))) nodes.vipPlate->addChild(icon);
        }
        if (nodes.freePlate && noramlRewards[i] != -1) {
            if (Node* icon = rewardIcon(noramlRewards[i], Vec2(100.5f, 76.5f))) nodes.freePlate->addChild(icon);
        }
        // Hiding the plate of a step without a free reward also matters later: DeskDisplay reads
        // this visibility to decide whether the step may glow.
        showIf(nodes.freePlate, noramlRewards[i] != -1);
        showIf(nodes.freeGlow, noramlRewards[i] != -1);
        showIf(nodes.vipPlate, vipRewards[i] != -1);
        // Lifts the tick and the lock above the reward icon, which was added to the plate after
        // them.
        if (nodes.vipTick) nodes.vipTick->setLocalZOrder(1);
        if (nodes.vipLock) nodes.vipLock->setLocalZOrder(1);
        // The label is the level that completes the step: with a season start of 200, the first
        // step shows 210 and the last shows 400.
        setLabel(nodes.endLabel, std::to_string(seasonStart + kStepLevels * (i + 1)));
    }
    DeskDisplay();
    return true;
}

// Brings the popup in line with the stored state, after init and after each claim. It must stay
// repeatable, so positions and sizes here are set to absolute values, never shifted from the
// current ones.
void PrintFarmPass::DeskDisplay() {
    // Must come before the two reads below: it resets indices that do not fit, and those reads
    // should see the corrected values. The result is not needed here.
    storedStateFits();
    // Both indices are the first step not yet collected on their track: steps below them are done.
    // The VIP default of -1 lies below every step, so nothing counts as collected.
    const int c = getDefaultCall(kCollectKey, 0);
    const int v = getDefaultCall(kVipCollectKey, -1);
    const int reached = PrintFarmPass::reached();
    const int won = PrintFarmPass::won();
    const bool tall = Stick_18_9();
    const bool vip = isVip();

    // The pointer starts at 3250 and moves down about 162.5 per completed step; with 5 steps
    // reached it is -812.6 + 3250.5, cut to 2437.
    const int pointerY = static_cast<int>(static_cast<float>(reached) * -162.52f + 3254.0f - 3.5f);
    if (pointer) {
        pointer->setPositionY(static_cast<float>(pointerY));
        // Hidden at both ends, before the first completed step and when exactly all 20 are
        // completed.
        pointer->setVisible(reached != 0 && reached != kSteps);
    }
    if (auto* scroll = dynamic_cast<ui::ScrollView*>(stepList)) {
        scroll->setContentSize(Size(scroll->getContentSize().width, tall ? 625.0f : 545.0f));
        // Below 40 levels won the list stays where it is. From there it follows the pointer: with
        // the pointer at 2437 the container goes to 53 - 2437 = -2384, plus the raise on a tall
        // screen. From 200 on it rests at 0, the bottom end with the last steps.
        if (won >= 40) {
            const float y = won > 199 ? 0.0f : static_cast<float>(53 - pointerY) + (tall ? kPopupTallRaise : 0.0f);
            scroll->setInnerContainerPosition(Vec2(0, y));
        }
    }
    if (claimButton) claimButton->setEnabled(hasUnEulerianReward(false));
    showIf(offerButton, !vip);
    showIf(buyButton, !vip);
    showIf(childByEntry(buyGoldButton, kGoldPrice), !vip);
    showIf(childByEntry(buyGoldButton, kGoldOwned), vip);
    if (auto* gold = dynamic_cast<ui::Widget*>(buyGoldButton)) gold->setEnabled(!vip);
    if (vip && claimButton) {
        // With VIP the offer button beside it is hidden, so the claim button takes a fixed new
        // place; repeating this does not move it further.
        claimButton->setPositionX(362);
        setLabel(textChild(claimButton), getStringById(kVipText));
    }
    for (int i = 0; i < kSteps; ++i) {
        StepNodes& nodes = steps[i];
        // Reached is a count and i starts at 0, so 3 reached steps are 0, 1 and 2. The count is
        // not capped, and a value above 20 simply marks every step.
        const bool isReached = i < reached;
        showIf(nodes.reachedTick, isReached);
        showIf(nodes.reachedLight, isReached);
        showIf(nodes.freeTick, i < c);
        // Glows only for a completed, uncollected step whose free plate init left visible.
        showIf(nodes.freeGlow, c <= i && isReached && nodes.freePlate && nodes.freePlate->isVisible());
        showIf(nodes.vipLock, !vip);
        showIf(nodes.vipTick, isReached && i < v && vip);
        if (!nodes.vipPlate) continue;
        // Looked up by name on each refresh, so that a plate already lit gets no second light.
        // This relies on addLight naming its node "light".
        Node* light = nodes.vipPlate->getChildByName("light");
        // VIP ownership is not part of this test: without VIP, completed steps still light up
        // behind their lock. With v at 2 and 5 steps reached, steps 2, 3 and 4 are lit.
        const bool waiting = v <= i && isReached;
        if (waiting && !light) {
            if (Node* added = addLight(nodes.vipPlate, kLightYellow, "animation")) added->setPositionY(5);
        } else if (!waiting && light) {
            light->removeFromParent();
        }
    }
}

void PrintFarmPass::onButton(Node* button) {
    // Ignores presses while the popup is on its way out, so a second tap cannot claim or close
    // again.
    if (isClosing()) return;
    switch (button->getTag()) {
        case kTagClose:
            close();
            // Runs before the notification, so that the icon is told to update after a possible
            // change of season.
            startNextSeasonIfArmed();
            NotificationCenter::instance().postNotification(notify::kUpdateFarmPassIcon);
            break;
        case kTagClaim: {
            // Granted and stored at once; the fly-in only shows what was claimed.
            const std::array<int, 44> units = claim();
            LayerToeCompileItems* flyIn = LayerToeCompileItems::create();
            if (flyIn) {
                flyIn->addAll(units);
                // An empty claim shows nothing. The fly-in hangs on the popup's parent, so it does
                // not depend on this popup staying open.
                if (!flyIn->isEmpty() && getParent()) {
                    getParent()->addChild(flyIn, kFlyInZ);
                    flyIn->show();
                }
            }
            // Reads the indices claim() has just stored, which updates the ticks, the lights and
            // the claim button.
            DeskDisplay();
            break;
        }
        case kTagOffer:
            // The name serves as the guard against a second offer on the same parent; the click
            // sound plays either way.
            if (getParent() && !getParent()->getChildByName(getEncEnterBothId(kOfferNameEntry))) {
                if (LayerBuyProcedureIcecarving* offer = LayerBuyProcedureIcecarving::create()) {
                    getParent()->addChild(offer, kOfferZ, getEncEnterBothId(kOfferNameEntry));
                }
            }
            playScreenEffect("aab_oth_follow");
            break;
        case kTagBuy:
        // This only asks for the purchase. VIP is granted in deliverPurchase, so nothing in the
        // popup changes yet.
        case kTagBuyGold: sendBuyRequest(kProduct); break;
        default: break;
    }
}

void PrintFarmPass::onButtonAdultTouch(Ref* sender, ui::Widget::TouchEventType type) {
    Node* button = pressFeedback(sender, type);
    if (!button) return;
    if (button->getTag() == kTagClose) {
        // Going through onButton keeps the closing check and the change of season for this path
        // too.
        onButton(button);
    } else {
        playScreenEffect("aab_oth_follow");
    }
}
