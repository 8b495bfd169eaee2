// The treasure wheel layer: set-up, refresh, the spin, the claim sequence and the
// buttons (the run state is in LayerSaleSurferImplicit.cpp).
#include <string>

#include "core/EffectHelpers.h"
#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "events/NodeCountOfferNurse.h"
#include "inventory/ItemSouthCount.h"
#include "sales/AmericanSaleFifthWheelComplete.h"
#include "sales/ConceptSaleTreasureWheelCode.h"
#include "sales/LayerSaleSurferImplicit.h"
#include "sales/LayerSeasonTreasureEscapeSure.h"
#include "sales/TokenSaleWayWheelCloser.h"

using namespace engine;

namespace {

constexpr const char* kTexts = "tavix_treasure_wheel.csv";

// Built-in string table entries of the layer's layout and nodes.
constexpr int kLayout = 428;
constexpr int kTopGroup = 433;
constexpr int kPanel = 434;
constexpr int kTitleText = 275;
constexpr int kCloseGroup = 435;
constexpr int kCoinCounter = 436;
constexpr int kButtonGroup = 18;
constexpr int kBuyButton = 375;
constexpr int kHelpButton = 439;
constexpr int kPriceLabel = 440;
constexpr int kPaidSign = 441;
constexpr int kCaption = 442;
constexpr int kFewElite = 443;
constexpr int kElitePanel = 444;
constexpr int kEliteText1 = 216;
constexpr int kEliteText2 = 446;
constexpr int kEliteCount = 302;
constexpr int kBadge = 448;
constexpr int kHint = 449;
constexpr int kHintTimeline = 450;
constexpr int kCoinGroup = 451;
constexpr int kBoosterGroup = 458;
constexpr int kHighlightA = 177;
constexpr int kHighlightB = 454;
constexpr int kWheel = 453;
constexpr int kLights = 81;
constexpr int kEliteGroup = 465;
constexpr int kEliteSignPrefix = 466;
constexpr int kSegmentPrefix = 292;
constexpr int kSpinButton = 367;
constexpr int kSpinGlow = 469;
constexpr int kSpinGlowTimeline = 470;
constexpr int kSpinUnpaid = 3500;
constexpr int kSpinPaid = 474;
constexpr int kCaptionImage = 472;
constexpr int kCaptionText = 473;
constexpr int kFlyingSign = 477;
constexpr int kCoinLight0Timeline = 457;
constexpr int kCoinLightTimeline = 456;
constexpr int kBoosterLight2Timeline = 464;
constexpr int kBoosterLightTimeline = 463;
constexpr const char* kBadgeLayout = "rank/grandma/road_bright.csb";

// Rows of the text table.
constexpr int kTitleRow = 0;
constexpr int kPriceRow = 2;
constexpr int kPaidCaptionRow = 3;
constexpr int kFewEliteRow = 4;
constexpr int kUnpaidCaptionRow = 17;
constexpr int kEliteRow1 = 18;
constexpr int kEliteRow2 = 19;
constexpr int kSpinRow = 20;

enum Tag { kTagClose = 0, kTagBuy = 1, kTagHelp = 2, kTagSpin = 3 };

constexpr int kOpenEndFrame = 75;
constexpr int kLoopEnd = 120;
constexpr int kLightLoopEnd = 60;
constexpr double kTurnSeconds = 3.9;
// Twelve full turns, 12 x 360 degrees. turnTo takes the segment's own angle off this, so a wheel
// makes more than eleven turns whichever segment was drawn.
constexpr float kTurnDegrees = 4320.0f;
// One eighth of a circle, 360 / 8. It has to change together with kSegments, or the wheels stop
// between segments.
constexpr float kSegmentDegrees = 45.0f;
constexpr double kCoinWheelDelay = 0.5;
constexpr double kResultDelay = 1.0;
// In the coordinates of the flying sign's parent. The sign is put back here before each flight,
// because the last flight left it on its target.
const Vec2 kFlyingStart(-269.13f, -141.14f);

std::string text(int row) { return UnluckyPackage::getString(kTexts, row); }

// Only a line count above 1 is passed on to setDropString; 0 and 1 both take its call without a
// count. A missing label is skipped.
void setText(ui::Text* label, int row, int lines = 0) {
    if (!label) return;
    if (lines > 1) {
        setDropString(label, text(row), lines);
    } else {
        setDropString(label, text(row));
    }
}

// Takes null, so the refresh and the claim steps can pass on looked-up nodes without testing each
// one.
void show(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// A picture in language 0, the text of row in every other language.
void pictureOrText(Node* picture, ui::Text* label, int row) {
    const bool usePicture = BoundsSelectLang() == 0;
    show(picture, usePicture);
    if (label) {
        label->setVisible(!usePicture);
        if (!usePicture) setText(label, row);
    }
}

// The timeline is first run on the node and then sent to frame 0, from where it repeats up to
// endFrame until the node's actions are stopped.
void loopTimeline(Node* node, int timelineEntry, int endFrame) {
    if (!node) return;
    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(timelineEntry));
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, endFrame, true);
}

// Every light of a wheel loops its timeline: those whose names begin with prefix
// one, the others another.
void startLights(Node* lights, const std::string& prefix, int prefixed, int others) {
    if (!lights) return;
    for (Node* light : lights->getChildren()) {
        // Compares just the first prefix.size() characters, so whatever follows the prefix in a
        // name is ignored. A name shorter than the prefix never matches and gets the other
        // timeline.
        const bool match = light->getName().compare(0, prefix.size(), prefix) == 0;
        loopTimeline(light, match ? prefixed : others, kLightLoopEnd);
    }
}

// Turns a wheel so that the given segment ends where segment 0 stands at rotation 0. Segment 3
// gives 4320 - 3 x 45 = 4185 degrees, which is 11 turns and 225 degrees, 135 short of a full turn.
// RotateBy is relative, so callers must set the rotation to 0 first. The doubled ease makes the
// slowing down at the end stronger.
FiniteTimeAction* turnTo(int segment) {
    return EaseSineOut::create(EaseSineOut::create(
        RotateBy::create(kTurnSeconds, kTurnDegrees - kSegmentDegrees * static_cast<float>(segment))));
}

}  // namespace

LayerSaleSurferImplicit* LayerSaleSurferImplicit::create() { return createObject<LayerSaleSurferImplicit>(); }

// init registered this object with the notification centre by pointer. Without the removal a later
// claim notification would call a destroyed layer.
LayerSaleSurferImplicit::~LayerSaleSurferImplicit() {
    unschedule(&LayerSaleSurferImplicit::CascadingTime);
    NotificationCenter::instance().removeAllObservers(this);
}

bool LayerSaleSurferImplicit::init() {
    if (!PopupLayer::init()) return false;
    confirmShown = false;
    Node* panel = openLayout(kLayout, kOpenEndFrame, kPopupTallRaise, kPanel);
    Node* content = childByEntry(getRoot(), kPopupContent);
    // On tall screens the top group is set to this height, while the close group is moved by it
    // from its layout position. On other screens it is 0 and the close group stays put.
    const float raise = Stick_18_9() ? kPopupTallRaise : 0.0f;
    Node* top = childByEntry(content, kTopGroup);
    if (top) top->setPositionY(raise);
    Node* closeGroup = childByEntry(content, kCloseGroup);
    if (closeGroup) closeGroup->setPositionY(closeGroup->getPositionY() + raise);
    if (Node* anchor = childByEntry(top, kCoinCounter)) {
        if (ItemSouthCount* counter = ItemSouthCount::create()) counter->setRootThan(anchor, this);
    }

    closeButton_ = wireButton(closeGroup, kPopupCloseButton, kTagClose);
    Node* buttons = childByEntry(panel, kButtonGroup);
    buyButton_ = wireButton(buttons, kBuyButton, kTagBuy);
    wireButton(buttons, kHelpButton, kTagHelp);
    pictureOrText(childByEntry(panel, kPopupTitleHolder), textByEntry(panel, kTitleText), kTitleRow);
    priceLabel_ = childByEntry(buttons, kPriceLabel);
    setText(dynamic_cast<ui::Text*>(priceLabel_), kPriceRow);
    paidSign_ = childByEntry(buttons, kPaidSign);
    caption_ = textByEntry(buttons, kCaption);
    fewElite_ = childByEntry(buttons, kFewElite);
    setText(dynamic_cast<ui::Text*>(fewElite_), kFewEliteRow);
    elitePanel_ = childByEntry(buttons, kElitePanel);
    setText(textByEntry(elitePanel_, kEliteText1), kEliteRow1);
    setText(textByEntry(elitePanel_, kEliteText2), kEliteRow2);
    eliteCount_ = textByEntry(elitePanel_, kEliteCount);

    // The time left is filled in here as well as by CascadingTime, so the badge does not have to
    // wait for a tick of the one-second timer.
    if ((badge_ = NodeCountOfferNurse::create())) {
        badge_->setRootThan(childByEntry(panel, kBadge), this, kBadgeLayout);
        badge_->DeskDisplay(TriangulationLeftTime());
    }

    hint_ = childByEntry(panel, kHint);
    loopTimeline(hint_, kHintTimeline, kLoopEnd);

    Node* coinGroup = childByEntry(panel, kCoinGroup);
    // Both wheels use the same entries for their highlights, wheel and lights. The group passed as
    // parent is what tells them apart, so these lookups must not start from the panel.
    coinHighlights_[0] = childByEntry(coinGroup, kHighlightA);
    coinHighlights_[1] = childByEntry(coinGroup, kHighlightB);
    coinWheel_ = childByEntry(coinGroup, kWheel);
    startLights(childByEntry(coinGroup, kLights), "NodeWheelLight0", kCoinLight0Timeline, kCoinLightTimeline);

    Node* boosterGroup = childByEntry(panel, kBoosterGroup);
    boosterHighlights_[0] = childByEntry(boosterGroup, kHighlightA);
    boosterHighlights_[1] = childByEntry(boosterGroup, kHighlightB);
    boosterWheel_ = childByEntry(boosterGroup, kWheel);
    startLights(childByEntry(boosterGroup, kLights), "NodeWheelLight2", kBoosterLight2Timeline, kBoosterLightTimeline);
    flyingSign_ = childByEntry(boosterGroup, kFlyingSign);
    spinButton_ = wireButton(boosterGroup, kSpinButton, kTagSpin);
    loopTimeline(childByEntry(spinButton_, kSpinGlow), kSpinGlowTimeline, kLoopEnd);
    spinUnpaid_ = childByEntry(spinButton_, kSpinUnpaid);
    spinPaid_ = childByEntry(spinButton_, kSpinPaid);
    for (Node* caption : {spinUnpaid_, spinPaid_})
        pictureOrText(childByEntry(caption, kCaptionImage), textByEntry(caption, kCaptionText), kSpinRow);

    Node* eliteGroup = childByEntry(boosterWheel_, kEliteGroup);
    // Signs and label holders are found by a name prefix plus the segment number, 0 to 7. The same
    // number indexes isRed and the reward tables, so the layout's numbering has to follow the
    // tables.
    for (int k = 0; k < kSegments; ++k) {
        eliteSigns_[k] =
            eliteGroup ? eliteGroup->getChildByName(getEncEnterBothId(kEliteSignPrefix) + std::to_string(k)) : nullptr;
        Node* holder = boosterWheel_
                           ? boosterWheel_->getChildByName(getEncEnterBothId(kSegmentPrefix) + std::to_string(k))
                           : nullptr;
        segmentLabels_[k] = textChild(holder);
    }

    // Comes after the lookups above, since it writes to the nodes they stored; a field filled
    // later would keep its layout state until the next refresh.
    DeskDisplay();
    schedule(&LayerSaleSurferImplicit::CascadingTime, 1.0f);
    NotificationCenter::instance().addObserver(this, &LayerSaleSurferImplicit::onRewardRiddle,
                                               notify::kTreasureWheelClaimed);
    return true;
}

// Redraws the layer from the stored run state and keeps nothing of its own, so it can be called
// again after a purchase or a claim. It also clears what a spin left behind: the highlights and
// the flying sign. It does not enable or disable buttons; setButtonsEnabled does that.
void LayerSaleSurferImplicit::DeskDisplay() {
    const bool paid = FestivalBought();
    show(buyButton_, !paid);
    show(priceLabel_, !paid);
    show(paidSign_, paid);
    if (paid) {
        setText(caption_, kPaidCaptionRow, 3);
        if (spinButton_) {
            // Each refresh starts a new endless pulse, so the old one is stopped first; otherwise
            // the pulses would pile up and fight over the scale.
            spinButton_->stopAllActions();
            spinButton_->runAction(
                RepeatForever::create(Sequence::create(ScaleTo::create(0.5, 1.1f), ScaleTo::create(0.5, 1.0f))));
        }
    } else {
        setText(caption_, kUnpaidCaptionRow, 2);
        if (spinButton_) {
            spinButton_->stopAllActions();
            // The pulse may have been stopped anywhere between 1.0 and 1.1, so the size is put
            // back by hand.
            spinButton_->setScale(1.0f);
        }
    }
    for (Node* highlight : {coinHighlights_[0], coinHighlights_[1], boosterHighlights_[0], boosterHighlights_[1]})
        show(highlight, false);
    show(spinUnpaid_, !paid);
    show(spinPaid_, paid);
    show(flyingSign_, false);

    // Counted in the same loop that draws the signs, so number and signs agree. With segments 0
    // and 5 elite, both labels read x100, the count is 2 and, if a spin is paid, the elite panel
    // shows instead of the few-elite text. Without a paid spin both stay hidden.
    int elite = 0;
    for (int k = 0; k < kSegments; ++k) {
        const bool red = isRed(k);
        if (red) ++elite;
        show(eliteSigns_[k], red);
        if (segmentLabels_[k])
            segmentLabels_[k]->setString("x" + std::to_string(red ? kEliteBoosters : rewardBoosterCount[k]));
    }
    if (eliteCount_) eliteCount_->setString(std::to_string(elite));
    show(elitePanel_, elite >= 2 && paid);
    show(fewElite_, elite < 2 && paid);
}

void LayerSaleSurferImplicit::CascadingTime(float) {
    if (badge_) badge_->DeskDisplay(TriangulationLeftTime());
}

// Locks the spin and close buttons from the start of a spin to the end of its claim. Every path
// out of onRewardRiddle must lead to a call with true, or the player can neither spin again nor
// leave by the close button.
void LayerSaleSurferImplicit::setButtonsEnabled(bool enabled) {
    if (spinButton_) spinButton_->setEnabled(enabled);
    if (closeButton_) closeButton_->setEnabled(enabled);
}

// Does not check for a paid spin itself; onButton does so before calling. The result is drawn
// first and the wheels only act it out. The booster wheel stops after 3.9 seconds, the coin wheel
// after 0.5 + 3.9 = 4.4, and the result popup opens one second later, at 5.4.
void LayerSaleSurferImplicit::spin() {
    if (spinButton_) {
        spinButton_->stopAllActions();
        spinButton_->setScale(1.0f);
    }
    setButtonsEnabled(false);
    show(hint_, false);
    show(spinPaid_, false);

    // Must come before the two indices are read below, as it sets them; they would otherwise still
    // hold the segments of the previous spin.
    drawSegments();
    playScreenEffect("aab_six_path");
    const int r = rewardIndexRight;
    const int c = rewardIndexLeft;
    if (boosterWheel_) {
        boosterWheel_->stopAllActions();
        // The wheel still stands at the last result. Without this reset the relative turn would
        // add to that angle and stop at the wrong segment.
        boosterWheel_->setRotation(0.0f);
        boosterWheel_->runAction(Sequence::create({turnTo(r), CallFunc::create([this] {
                                                       playScreenEffect("aab_mil_unlucky");
                                                       show(boosterHighlights_[0], true);
                                                       show(boosterHighlights_[1], true);
                                                   })}));
    }
    // The result popup opens when the coin wheel has stopped; it comes without
    // a coin wheel too, so a paid spin is never stuck.
    Node* runner = coinWheel_ ? coinWheel_ : static_cast<Node*>(this);
    if (coinWheel_) coinWheel_->stopAllActions();
    runner->runAction(
        Sequence::create({DelayTime::create(kCoinWheelDelay), CallFunc::create([this] {
                              playScreenEffect("aab_six_path");
                              if (coinWheel_) coinWheel_->setRotation(0.0f);
                          }),
                          coinWheel_ ? turnTo(c) : DelayTime::create(kTurnSeconds), CallFunc::create([this] {
                              playScreenEffect("aab_mil_unlucky");
                              show(coinHighlights_[0], true);
                              show(coinHighlights_[1], true);
                          }),
                          DelayTime::create(kResultDelay), CallFunc::create([this] {
                              Node* parent = getParent();
                              // The popup becomes a sibling of this layer, so without a parent
                              // there is nowhere to put it.
                              if (!parent) return;
                              if (auto* popup = AmericanSaleFifthWheelComplete::create())
                                  parent->addChild(popup, 0, kResultName);
                          })}));
}

// Runs on the claim notification. When the segment was elite already, the layer is refreshed and
// unlocked at once. Otherwise the new sign flies to its segment and claimShowElite, claimShowCount
// and claimDone follow in turn, with the buttons still locked until the last one.
void LayerSaleSurferImplicit::onRewardRiddle(Ref*) {
    if (!rewardNewElite) {
        setButtonsEnabled(true);
        show(hint_, true);
        DeskDisplay();
        return;
    }
    const int r = rewardIndexRight;
    // This range and null check also covers claimShowElite, which indexes with the same segment
    // without testing it. If a node is missing, the show is skipped and claimDone still unlocks
    // the layer.
    Node* sign = (r >= 0 && r < kSegments) ? eliteSigns_[r] : nullptr;
    if (!flyingSign_ || !sign || !flyingSign_->getParent()) {
        claimDone();
        return;
    }
    playScreenEffect("aab_sea_palace");
    // The last flight ended hidden, at scale 1.0 and on its target, so all three are set anew.
    flyingSign_->setVisible(true);
    flyingSign_->setScale(1.3f);
    flyingSign_->setPosition(kFlyingStart);
    // The target sign sits on the turned wheel and the flying sign does not. Going through world
    // coordinates takes the wheel's rotation into account and gives a point in the space that
    // MoveTo works in.
    const Vec2 target = flyingSign_->getParent()->convertToNodeSpace(sign->convertToWorldSpaceAR(Vec2::ZERO));
    // The sign lands after 0.6 + 0.5 + 0.1 = 1.2 seconds, when claimShowElite runs; claimShowCount
    // follows one second later.
    flyingSign_->runAction(
        Sequence::create({DelayTime::create(0.6), MoveTo::create(0.5, target), ScaleTo::create(0.1, 1.0f),
                          Hide::create(), CallFunc::create([this] { claimShowElite(); }), DelayTime::create(1.0),
                          CallFunc::create([this] { claimShowCount(); })}));
}

// Switches the segment to its elite look by hand as the flying sign lands. A full DeskDisplay here
// would also clear the highlights and change the count too early.
void LayerSaleSurferImplicit::claimShowElite() {
    const int r = rewardIndexRight;
    playScreenEffect("aab_ove_waste");
    show(eliteSigns_[r], true);
    if (segmentLabels_[r]) segmentLabels_[r]->setString("x" + std::to_string(kEliteBoosters));
    addParticleMoving(flyingSign_->getParent(), "raise/cham_scheme.plist", flyingSign_->getPosition() + Vec2(0, 130),
                      Vec2(0.5f, 0.5f), 1.0f);
}

// Shows the elite panel whatever the count was before, then changes the number while it is at its
// largest, 0.2 seconds in. claimDone runs after 0.2 + 0.4 + 1.0 = 1.6 seconds, or at once when
// there is no count label.
void LayerSaleSurferImplicit::claimShowCount() {
    show(fewElite_, false);
    show(elitePanel_, true);
    if (!eliteCount_ || !eliteCount_->getParent()) {
        claimDone();
        return;
    }
    addParticleMoving(eliteCount_->getParent(), "raise/cham_concurrent.plist", eliteCount_->getPosition(),
                      Vec2(0.5f, 0.5f), 0.3f);
    // The segment was stored elite when the prize was granted; the count only shows it.
    eliteCount_->runAction(Sequence::create(
        {ScaleTo::create(0.2, 3.0f),
         CallFunc::create([this] { eliteCount_->setString(std::to_string(getEliteHonolulu())); }),
         ScaleTo::create(0.4, 0.3f), DelayTime::create(1.0), CallFunc::create([this] { claimDone(); })}));
}

void LayerSaleSurferImplicit::claimDone() {
    // Cleared so that the next claim notification does not replay the flight unless a new spin
    // sets it again.
    rewardNewElite = false;
    DeskDisplay();
    setButtonsEnabled(true);
    show(hint_, true);
}

void LayerSaleSurferImplicit::onButton(Node* button) {
    switch (button->getTag()) {
        case kTagClose: {
            // A second press while the layer is already closing would otherwise reach the home
            // queue call again.
            if (isClosing()) return;
            playScreenEffect("aab_oth_follow");
            Node* parent = getParent();
            // The first press only asks; a press after that closes. A layer without a parent has
            // no place for the question and closes straight away.
            if (confirmShown || !parent) {
                // The home queue takes its next step as the layer goes.
                continueHomeQueueOnClose();
                close();
                return;
            }
            // Set before the popup is made, so if that fails the next press still closes the
            // layer.
            confirmShown = true;
            // The same limit of two as in DeskDisplay: one elite segment leads to the plain
            // confirm popup, two or more to the elite one.
            if (getEliteHonolulu() >= 2) {
                if (auto* popup = TokenSaleWayWheelCloser::create())
                    parent->addChild(popup, 0, getEncEnterBothId(kEliteCloserEntry));
            } else if (auto* popup = LayerSeasonTreasureEscapeSure::create()) {
                parent->addChild(popup, 0, getEncEnterBothId(kPlainCloserEntry));
            }
            return;
        }
        // Only sends the request. The paid spin arrives through deliverPurchase, which also
        // redraws the layer.
        case kTagBuy:
            playScreenEffect("aab_oth_follow");
            sendBuyRequest(PRODUCT_TREASURE_WHEEL);
            return;
        case kTagHelp:
            playScreenEffect("aab_oth_follow");
            if (Node* parent = getParent()) {
                if (auto* help = ConceptSaleTreasureWheelCode::create()) parent->addChild(help, 0, kHelpName);
            }
            return;
        case kTagSpin:
            playScreenEffect("aab_oth_follow");
            // Without a paid spin the spin button acts as a second buy button, so a press never
            // turns the wheels for free.
            if (FestivalBought()) {
                spin();
            } else {
                sendBuyRequest(PRODUCT_TREASURE_WHEEL);
            }
            return;
        default: return;
    }
}
