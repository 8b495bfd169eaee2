// The wish wheel layer: the wheel, its lights, the best and the payout, the spin
// with its announcement of a new best, and the buy button.
#include <string>

#include "core/EffectHelpers.h"
#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Particles.h"
#include "engine/Platform.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "events/LayerInnerWheel.h"

using namespace engine;

namespace {
// The sales texts, read by row number through UnluckyPackage::getString; the kRow constants below
// are rows of it, not string table entries.
const char* const kTexts = "tavix_sales.csv";
// Built-in string table entries of the layout and its nodes.
constexpr int kLayoutEntry = 2216, kCloseGroup = 435, kWheelGroup = 2222, kHighlight = 177, kWheel = 453;
constexpr int kLights = 2226, kLightTimeline = 2227, kAnchorHolder = 688, kEffectAnchor = 2229, kPointer = 2230;
constexpr int kSpin = 367, kReady = 2234, kMissing = 2235, kSpinGlow = 469, kSpinGlowTimeline = 2242;
constexpr int kSpinCaption = 474, kSpinPicture = 472, kSpinText = 473, kTicketsText = 145;
constexpr int kRimLights = 81, kRimTimelineA = 463, kRimTimelineB = 464;
constexpr int kRewardPanel = 2223, kBestPanel = 786, kBestText = 914, kBestCaption = 915, kBestEffect = 2252;
// kFirstRewardLabel is the first of five consecutive entries: init reads 2254 to 2258 for payout
// rewards 0 to 4, so the labels must stay in reward order.
constexpr int kBestEffectTimeline = 2253, kFirstRewardLabel = 2254, kBuy = 375, kBurstLayout = 2261;
constexpr int kBestFlash = 2263;
constexpr int kRowBestCaption = 1, kRowSpinText = 18;
enum Tag { kTagClose = 0, kTagSpin = 1, kTagBuy = 2 };

// Attaches a timeline to the node and loops one frame range of it. A missing node is skipped,
// which lets callers hand over a child lookup without testing it first.
void loopTimeline(Node* node, int timelineEntry, int from, int to) {
    if (!node) return;
    Timeline* t = Layouts::createTimeline(getEncEnterBothId(timelineEntry));
    node->runAction(t);
    t->gotoFrameAndPlay(from, to, true);
}

// The pop of a node: 1.1, 0 (0.2 s, 0.2333 s), then `between`, then 1.1, 1 (0.3 s, 0.1 s).
FiniteTimeAction* popThrough(CallFunc* between) {
    // `between` runs while the node is scaled to 0, so a text or picture swapped there changes
    // unseen. The whole pop takes about 0.83 s, and whatever follows it in a sequence waits that
    // long.
    return Sequence::create(ScaleTo::create(0.2, 1.1f), ScaleTo::create(0.2333, 0.0f), between,
                            ScaleTo::create(0.3, 1.1f), ScaleTo::create(0.1, 1.0f));
}
}  // namespace

void LayerInnerWheel::animateLights(Node* lights) {
    if (!lights) return;
    int i = 0;
    for (Node* light : lights->getChildren()) {
        // Children 0, 2, 4 loop frames 0 to 120 and children 1, 3, 5 loop 60 to 180. Both ranges
        // are 120 frames long, so neighbours keep their distance of 60 frames for as long as they
        // run.
        if (i++ % 2 == 0) {
            loopTimeline(light, kLightTimeline, 0, 120);
        } else {
            loopTimeline(light, kLightTimeline, 60, 180);
        }
    }
}

LayerInnerWheel* LayerInnerWheel::create() { return createObject<LayerInnerWheel>(); }

// Builds the layout, looks up the nodes the other methods work on, wires the three buttons and
// ends with DeskDisplay, which fills in the stored numbers. A node missing from the layout leaves
// its pointer null, which is why the methods below test their pointers before use.
bool LayerInnerWheel::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_thi_dhtml");
    const std::string layout = getEncEnterBothId(kLayoutEntry);
    root_ = Layouts::createNode(layout);
    addChild(root_);
    root_->setPositionY(Stick_18_9() ? kPopupTallRaise : 0.0f);
    if (Node* holder = childByEntry(root_, kPopupDimHolder)) {
        const Size& size = holder->getContentSize();
        // Child order -1 puts the dimming layer behind whatever else the holder contains.
        holder->addChild(LayerColor::create(Color4B(0, 0, 0, 200), size.width, size.height), -1);
    }
    timeline_ = Layouts::createTimeline(layout);
    root_->runAction(timeline_);
    // Frames 0 to 325 are the opening, played once; the closing part of the same timeline, 500 to
    // 531, is started by the close button.
    timeline_->gotoFrameAndPlay(0, 325, false);

    Node* content = childByEntry(root_, kPopupContent);
    Node* closeGroup = childByEntry(content, kCloseGroup);
    // The close group lies inside the root that was raised above, so on a tall screen this offset
    // comes on top of the root's.
    if (closeGroup) closeGroup->setPositionY(Stick_18_9() ? kPopupTallRaise : 0.0f);
    Node* main = childByEntry(content, kPopupPanel);
    Node* wheelGroup = childByEntry(main, kWheelGroup);
    highlight_ = childByEntry(wheelGroup, kHighlight);
    if (highlight_) highlight_->setVisible(false);
    wheel_ = childByEntry(wheelGroup, kWheel);
    // The wheel opens on the segment of the stored best, which need not be the segment of the last
    // spin.
    if (wheel_) wheel_->setRotation(restingAngle(maxHook()));
    animateLights(childByEntry(wheelGroup, kLights));
    effectAnchor_ = childByEntry(childByEntry(wheelGroup, kAnchorHolder), kEffectAnchor);
    // The anchor serves only as a position: it is emptied and hidden, and the effects are added to
    // its parent, because children of a hidden node would not be drawn.
    if (effectAnchor_) {
        effectAnchor_->removeAllChildren();
        effectAnchor_->setVisible(false);
    }
    pointer_ = childByEntry(wheelGroup, kPointer);

    // One handler serves all three buttons; the tag given to each on wiring tells onButtonHeight
    // which one was touched.
    auto handler = [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); };
    spinButton_ = wirePopupButton(childByEntry(wheelGroup, kSpin), kTagSpin, handler);
    readyCaption_ = childByEntry(spinButton_, kReady);
    missingCaption_ = childByEntry(spinButton_, kMissing);
    loopTimeline(childByEntry(spinButton_, kSpinGlow), kSpinGlowTimeline, 0, 60);
    Node* spinCaption = childByEntry(spinButton_, kSpinCaption);
    // Language 0 shows the caption as a picture, the other languages as text; exactly one of the
    // two is meant to be visible, so both conditions must change together.
    if (Node* picture = childByEntry(spinCaption, kSpinPicture)) picture->setVisible(BoundsSelectLang() == 0);
    if (ui::Text* text = textByEntry(spinCaption, kSpinText)) {
        text->setVisible(BoundsSelectLang() != 0);
        setDropString(text, UnluckyPackage::getString(kTexts, kRowSpinText));
    }
    ticketsText_ = textByEntry(spinCaption, kTicketsText);
    if (Node* rim = childByEntry(wheelGroup, kRimLights)) {
        for (Node* light : rim->getChildren()) {
            light->setScale(0.6f);
            // rfind with start position 0 can match only at the beginning, so this is a prefix
            // test: "NodeWheelLight2_3" takes the second timeline, "NodeWheelLight1_2" the first.
            const bool second = light->getName().rfind("NodeWheelLight2", 0) == 0;
            loopTimeline(light, second ? kRimTimelineB : kRimTimelineA, 0, 60);
        }
    }

    rewardPanel_ = childByEntry(main, kRewardPanel);
    bestPanel_ = childByEntry(rewardPanel_, kBestPanel);
    bestText_ = textByEntry(bestPanel_, kBestText);
    if (ui::Text* caption = textByEntry(bestPanel_, kBestCaption))
        setDropString(caption, UnluckyPackage::getString(kTexts, kRowBestCaption));
    if (Node* effect = childByEntry(bestPanel_, kBestEffect)) {
        Timeline* t = Layouts::createTimeline(getEncEnterBothId(kBestEffectTimeline));
        effect->runAction(t);
        t->gotoFrameAndPause(0);
        effect->setScale(1.3f);
    }
    for (int i = 0; i < kRewardCount; ++i) rewardLabels_[i] = textByEntry(rewardPanel_, kFirstRewardLabel + i);
    buyButton_ = wirePopupButton(childByEntry(rewardPanel_, kBuy), kTagBuy, handler);
    closeButton_ = wirePopupButton(childByEntry(closeGroup, kPopupCloseButton), kTagClose, handler);
    if (buyButton_) {
        // Only the width breathes, between 0.97 and 1.03; the height stays at 1. One full cycle
        // takes a second.
        buyButton_->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.5, 0.97f, 1.0f), ScaleTo::create(0.5, 1.03f, 1.0f))));
    }
    // Must come last: it writes into the labels, captions and the spin button found above.
    DeskDisplay();
    return true;
}

// Shows tickets held against the price, "20/10" for 20 tickets. It is separate from DeskDisplay so
// that a spin can update this text without touching the best or the payout.
void LayerInnerWheel::drawTickets(int tickets) {
    if (ticketsText_) setDropString(ticketsText_, std::to_string(tickets) + "/" + std::to_string(kSpinCost));
}

// Redraws everything that depends on stored state, reading it afresh each time, so it can be
// called again after a new best or a new run. It does not move the wheel.
void LayerInnerWheel::DeskDisplay() {
    const int best = maxHook();
    if (bestText_) setDropString(bestText_, std::to_string(best) + "%");
    drawTickets(ticket());
    for (int i = 0; i < kRewardCount; ++i) {
        if (rewardLabels_[i]) setDropString(rewardLabels_[i], "x" + UnluckyPackage::getSaveString(payout(i, best)));
    }
    const bool ready = ticket() >= kSpinCost;
    if (readyCaption_) readyCaption_->setVisible(ready);
    if (missingCaption_) missingCaption_->setVisible(!ready);
    // A spin in progress gives the buttons back itself.
    if (spinButton_ && !spinning_) spinButton_->setEnabled(ready);
}

// The spin button also needs the price of a spin: after spinning with 10 tickets none are left,
// and enabling the buttons again leaves this one disabled while close and buy come back.
void LayerInnerWheel::setButtons(bool enabled) {
    if (spinButton_) spinButton_->setEnabled(enabled && ticket() >= kSpinCost);
    if (closeButton_) closeButton_->setEnabled(enabled);
    if (buyButton_) buyButton_->setEnabled(enabled);
}

void LayerInnerWheel::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    Node* button = pressFeedback(sender, type);
    // Once closing_ is set, further touches are dropped, so the closing animation and the removal
    // are started only once.
    if (!button || closing_) return;
    switch (button->getTag()) {
        case kTagClose:
            closing_ = true;
            if (highlight_) highlight_->setVisible(false);
            if (timeline_) timeline_->gotoFrameAndPlay(500, 531, false);
            // 0.51667 s is 31 frames at 60 a second, the length of the closing range 500 to 531,
            // so the layer is removed as that animation ends.
            runAction(Sequence::create(DelayTime::create(0.51667), RemoveSelf::create()));
            playScreenEffect("aab_she_container");
            break;
        case kTagSpin:
            // Checked again here, whatever state the button shows, because startSpin takes the
            // tickets at once.
            if (!spinning_ && ticket() >= kSpinCost) spin();
            break;
        case kTagBuy:
            playScreenEffect("aab_oth_follow");
            // Only sends the request. The payout and the new run come from deliverPurchase, so
            // nothing is granted or reset at the tap.
            sendBuyRequest(PRODUCT_WISH_WHEEL);
            break;
        default: break;
    }
}

// Stores the result first and then plays it. The wheel turns for 6 s; stepA marks the segment,
// stepB follows 0.5 s later and stepC another second after that, 7.5 s from the start. The steps
// change only what is shown, so leaving halfway loses no result.
void LayerInnerWheel::spin() {
    spinning_ = true;
    if (spinButton_) {
        // The pop from the previous spin may still be running on the button and could have it at
        // scale 0; stopping it alone would leave the button at that size, hence the reset to 1.
        spinButton_->stopAllActions();
        spinButton_->setScale(1.0f);
    }
    setButtons(false);
    if (spinButton_) spinButton_->setEnabled(false);

    // Everything the spin changes is stored now: a purchase delivered while the
    // wheel turns starts a new run that the end of this spin leaves alone.
    const int bestBefore = maxHook();
    // Must come after the old best is read: startSpin records a new best itself, and a comparison
    // made with the updated value would never find the drawn percent higher.
    const int s = startSpin();
    const int p = wheelPercent[s];
    // Strictly higher: landing on the current best again is played as an ordinary spin.
    const bool newBest = p > bestBefore;
    playScreenEffect("aab_get_subobject");

    auto stepA = CallFunc::create([this, newBest] {
        showCokeStarsEffect();
        if (highlight_) highlight_->setVisible(true);
        // The pointer turns to 90 degrees for a new best only; stepC turns it back to 0.
        if (newBest && pointer_) pointer_->runAction(RotateTo::create(0.5, 90.0f));
    });
    // The two outcomes part here. Without a new best the buttons come back now; with one they stay
    // locked until endSpin, after the best panel has been redrawn.
    auto stepB = CallFunc::create([this, newBest] {
        if (newBest) {
            if (effectAnchor_ && effectAnchor_->getParent()) {
                ParticleSystem* particle = addParticleMoving(effectAnchor_->getParent(), "raise/cham_second.plist",
                                                             effectAnchor_->getPosition(), Vec2(0.5f, 0.5f), 1.0f);
                // JumpTo works in the coordinates of the particle's parent, so the caption's point
                // goes through world space into the space of the anchor's parent. Without a
                // caption the particle jumps on the spot. The jump lasts 1 s, the same as the
                // delay before stepC, so it lands just as the panel begins to pop.
                Vec2 to = effectAnchor_->getPosition();
                if (Node* target = childByEntry(bestPanel_, kBestCaption))
                    to = effectAnchor_->getParent()->convertToNodeSpace(target->convertToWorldSpace(Vec2(30, 30)));
                if (particle)
                    particle->runAction(Sequence::create(JumpTo::create(1.0, to, 100, 1), RemoveSelf::create()));
            }
            playScreenEffect("aab_won_island");
        } else {
            spinning_ = false;
            setButtons(true);
        }
    });
    auto stepC = CallFunc::create([this, newBest] {
        // With no button the layer itself runs the pop, so the callback that updates the ticket
        // text is still reached.
        Node* spinNode = spinButton_ ? static_cast<Node*>(spinButton_) : this;
        // The tickets were taken at the tap; the text follows now.
        spinNode->runAction(popThrough(CallFunc::create([this] { drawTickets(ticket()); })));
        if (!newBest) return;
        if (pointer_) pointer_->runAction(RotateTo::create(0.5, 0.0f));
        // The fallback matters here: endSpin hangs on this sequence, and if nothing ran it,
        // spinning_ would stay true and the buttons would stay locked.
        Node* panel = bestPanel_ ? bestPanel_ : this;
        panel->runAction(Sequence::create(popThrough(CallFunc::create([this] {
                                              if (rewardPanel_) {
                                                  Node* flash = Layouts::createNode(getEncEnterBothId(kBestFlash));
                                                  // Added to the reward panel, not to the best panel,
                                                  // which is at scale 0 at this moment and would
                                                  // shrink the flash with it.
                                                  rewardPanel_->addChild(flash);
                                                  flash->runAction(
                                                      Sequence::create(DelayTime::create(2.0), RemoveSelf::create()));
                                              }
                                              // Reads the stored best, not the percent of this
                                              // spin, so if a purchase started a new run during
                                              // the turn, the new run's numbers appear.
                                              DeskDisplay();
                                          })),
                                          CallFunc::create([this] { endSpin(); })));
    });
    // 4320 degrees are 12 full turns, and each segment adds 45: segment 3 turns 4455 degrees and
    // rests at 135. The ease is applied twice for a longer slowdown; it changes the pace, not the
    // final angle.
    FiniteTimeAction* turn = EaseSineOut::create(EaseSineOut::create(RotateBy::create(6.0, 4320.0f + 45.0f * s)));
    if (wheel_) {
        // Without a new best the buttons return a second before stepC, so a new spin can begin
        // while the old sequence still waits. Stopping it drops the old stepC; the ticket text is
        // then updated by the new spin's stepC.
        wheel_->stopAllActions();
        // RotateBy is relative, so the turn has to start at 0: from a wheel resting at 90, segment
        // 2 would stop at 180 and not at 90.
        wheel_->setRotation(0.0f);
    }
    Node* runner = wheel_ ? wheel_ : this;
    runner->runAction(Sequence::create(turn, stepA, DelayTime::create(0.5), stepB, DelayTime::create(1.0), stepC));
}

// Ends a spin that set a new best; the other spins are ended in stepB.
void LayerInnerWheel::endSpin() {
    spinning_ = false;
    setButtons(true);
    if (highlight_) highlight_->setVisible(false);
}

// Scatters the stars of a burst layout around the wheel's effect anchor; stepA calls it for every
// spin, whatever was drawn.
void LayerInnerWheel::showCokeStarsEffect() {
    if (!effectAnchor_ || !effectAnchor_->getParent()) return;
    Node* burst = Layouts::createNode(getEncEnterBothId(kBurstLayout));
    burst->setPosition(effectAnchor_->getPosition());
    effectAnchor_->getParent()->addChild(burst);
    if (Node* stars = childByEntry(burst, 78)) {
        for (Node* star : stars->getChildren()) {
            // Each axis drifts by -80 to 79. The scale below starts at 2.0 to 2.9 in steps of 0.1,
            // and the spin is -900 to 899 degrees, so the stars turn both ways.
            const Vec2 offset(float(platform::rand() % 160 - 80), float(platform::rand() % 160 - 80));
            star->setScale(float(platform::rand() % 10) / 10.0f + 2.0f);
            star->setRotation(float(platform::rand() % 360));
            const float turn = float(platform::rand() % 1800 - 900);
            star->runAction(Sequence::create(Spawn::create(RotateBy::create(2.0, turn), MoveBy::create(2.0, offset),
                                                           ScaleTo::create(2.0, 0.3f), FadeTo::create(2.0, 50)),
                                             RemoveSelf::create()));
        }
    }
    // Two seconds is also the length of the stars' own actions, so the container goes when they
    // have finished; a change to one duration needs the other.
    burst->runAction(Sequence::create(DelayTime::create(2.0), RemoveSelf::create()));
}
