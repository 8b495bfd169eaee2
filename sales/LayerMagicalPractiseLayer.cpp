// The magical sale's offer layer: the stage boxes and icons, the 3-step bar, the
// bonus badge, the countdown, the buy button and the stage-up sequence (the sale
// state is in LayerMagicalPractise.cpp).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Particles.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "events/NodeCountOfferNurse.h"
#include "sales/LayerMagicalPractise.h"

using namespace engine;

namespace {

constexpr const char* kTexts = "tavix_sales.csv";
constexpr int kTitleRow = 20, kTextRow = 21, kBonusLabelRow = 22, kProgressLabelRow = 23, kFullRow = 24;
// Built-in string table entries of the layer's layout and nodes.
constexpr int kLayout = 1469;
constexpr int kTitlePicture = 9;
constexpr int kTitleText = 275;
constexpr int kText = 395;
constexpr int kBuyButton = 375;
constexpr int kStageIconGroup = 1319;
constexpr int kStageFullText = 1481;
constexpr int kProgressGroup = 175;
constexpr int kProgressBar = 176;
constexpr int kProgressText = 250;
constexpr int kProgressLabel = 1064;
constexpr int kBoxGroup = 1488;
constexpr int kBoxPrefix = 1489;
// Entry of the first box's timeline; the other boxes follow in order, so box 4 uses 1493.
constexpr int kFirstBoxTimeline = 1490;
constexpr int kSpark = 177;
constexpr int kBonusBadge = 1495;
constexpr int kBonusHolder = 1496;
constexpr int kBonusText = 914;
constexpr int kBonusLabel = 915;
constexpr int kBadge = 448;
constexpr const char* kBadgeLayout = "rank/grandma/road_bright.csb";
constexpr int kBonusSparkHolder = 61;
constexpr int kStageUpEffect = 1506;

constexpr int kTagClose = 0, kTagBuy = 1;
constexpr int kCloseStartFrame = 160, kCloseEndFrame = 180;
constexpr int kBoxOpenedFrame = 361;
constexpr int kBoxOpenStart = 110, kBoxOpenEnd = 336;
constexpr int kBonusRevealStart = 50, kBonusRevealEnd = 130;
constexpr int kEffectEndFrame = 93;
constexpr int kBarSteps = 3;
constexpr int kTopStage = 4;

// Converts bar steps to the loading bar's percentage: 2 of 3 gives about 66.7, and values outside
// 0..3 are clamped.
float barPercent(int bar) { return float(std::clamp(bar, 0, kBarSteps)) / float(kBarSteps) * 100.0f; }

}  // namespace

LayerMagicalPractise* LayerMagicalPractise::create() { return createObject<LayerMagicalPractise>(); }

LayerMagicalPractise::~LayerMagicalPractise() { unschedule(&LayerMagicalPractise::CascadingTime); }

bool LayerMagicalPractise::init() {
    if (!PopupLayer::init()) return false;
    // The home queue takes its next step once the popup is gone.
    continueHomeQueueOnClose();
    openLayout(kLayout, kPopupOpenEndFrame);
    Node* panel = childByEntry(getRoot(), kPopupContent);

    if (ui::Text* text = textByEntry(panel, kText)) setDropString(text, UnluckyPackage::getString(kTexts, kTextRow));
    if (ui::Text* title = languageTitle(panel, kTitlePicture, kTitleText))
        setDropString(title, UnluckyPackage::getString(kTexts, kTitleRow));
    // Kept as a plain node because DeskDisplay() only toggles its visibility; the text is set just
    // when the node really is a label.
    stageFullText_ = childByEntry(panel, kStageFullText);
    if (auto* full = dynamic_cast<ui::Text*>(stageFullText_))
        setDropString(full, UnluckyPackage::getString(kTexts, kFullRow));
    // Has to be found before its label, bar and count text, which are all looked up inside it.
    progressGroup_ = childByEntry(panel, kProgressGroup);
    if (ui::Text* label = textByEntry(progressGroup_, kProgressLabel))
        setDropString(label, UnluckyPackage::getString(kTexts, kProgressLabelRow));
    bonusBadge_ = childByEntry(panel, kBonusBadge);
    Node* bonusHolder = childByEntry(bonusBadge_, kBonusHolder);
    if (ui::Text* label = textByEntry(bonusHolder, kBonusLabel))
        setDropString(label, UnluckyPackage::getString(kTexts, kBonusLabelRow));
    bonusText_ = textByEntry(bonusHolder, kBonusText);

    wireButton(panel, kPopupCloseButton, kTagClose);
    buyButton_ = wireButton(panel, kBuyButton, kTagBuy);

    Node* icons = childByEntry(panel, kStageIconGroup);
    for (int i = 0; i < kStages; ++i)
        stageIcons_[static_cast<size_t>(i)] = icons ? icons->getChildByName("Node" + std::to_string(i)) : nullptr;
    progressBar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(progressGroup_, kProgressBar));
    progressText_ = textByEntry(progressGroup_, kProgressText);
    Node* boxes = childByEntry(panel, kBoxGroup);
    // Boxes are numbered from 1 because box k opens on reaching stage k, while the arrays start at
    // 0. A missing box leaves its timeline and spark null, and later code tests for that.
    for (int k = 1; k <= kBoxes; ++k) {
        const auto at = static_cast<size_t>(k - 1);
        Node* box = boxes ? boxes->getChildByName(getEncEnterBothId(kBoxPrefix) + std::to_string(k)) : nullptr;
        stageBoxes_[at] = box;
        if (!box) continue;
        Timeline* t = Layouts::createTimeline(getEncEnterBothId(kFirstBoxTimeline + k - 1));
        // The timeline is attached to its box once here; afterwards it is only sent to other
        // frames.
        box->runAction(t);
        stageBoxTimelines_[at] = t;
        stageBoxSparks_[at] = dynamic_cast<ParticleSystem*>(childByEntry(box, kSpark));
    }

    if ((countdown_ = NodeCountOfferNurse::create())) {
        countdown_->setRootThan(childByEntry(panel, kBadge), this, kBadgeLayout);
        // Fills the badge at once, since the first scheduled tick comes a second later.
        countdown_->DeskDisplay(TriangulationLeftTime());
    }
    schedule(&LayerMagicalPractise::CascadingTime, 1.0f);
    bonusSpark_ = dynamic_cast<ParticleSystem*>(childByEntry(childByEntry(panel, kBonusSparkHolder), kSpark));

    // The stored state is drawn first, because the next call may move it on and then animate from
    // this starting picture. In the opposite order the bar would show the result before the
    // animation.
    DeskDisplay();
    checkEnd_to_endProgressAndAboutAnimation();
    return true;
}

Node* LayerMagicalPractise::stageIcon(int i) const {
    return i >= 0 && i < kStages ? stageIcons_[static_cast<size_t>(i)] : nullptr;
}

void LayerMagicalPractise::showBar(int bar) {
    const int b = std::clamp(bar, 0, kBarSteps);
    if (progressBar_) progressBar_->setPercent(barPercent(b));
    if (progressText_) setDropString(progressText_, std::to_string(b) + "/3");
}

void LayerMagicalPractise::showBonus(int stage) {
    if (bonusText_) setDropString(bonusText_, std::to_string(kBonus[std::clamp(stage, 0, kTopStage)]) + "%");
}

// Redraws everything from the saved state, so it serves the opening, the end of both sequences and
// the refresh after a purchase. The raw stage decides visibility, while the clamped one picks
// boxes and bonus: a stored 5 looks like stage 4, and a stored -1 like stage 0 without the badge.
void LayerMagicalPractise::DeskDisplay() {
    const int stored = config(0);
    const int s = std::clamp(stored, 0, kTopStage);
    if (stageFullText_) stageFullText_->setVisible(stored >= kTopStage);
    if (progressGroup_) progressGroup_->setVisible(stored < kTopStage);
    showBar(config(1));
    for (int k = 1; k <= kBoxes; ++k) {
        Timeline* t = stageBoxTimelines_[static_cast<size_t>(k - 1)];
        if (!t) continue;
        // Start and end are the same frame, so the box is placed without playing. At stage 2,
        // boxes 1 and 2 stand at the opened frame and boxes 3 and 4 at frame 0.
        const int frame = s >= k ? kBoxOpenedFrame : 0;
        t->gotoFrameAndPlay(frame, frame, false);
    }
    for (int i = 0; i < kStages; ++i) {
        Node* icon = stageIcons_[static_cast<size_t>(i)];
        // Icons 0..3 each belong to one stage; the last one covers stage 4 and anything stored
        // above it.
        if (icon) icon->setVisible(i < kTopStage ? s == i : stored > kTopStage - 1);
    }
    if (buyButton_) buyButton_->setEnabled(s == kTopStage);
    if (bonusBadge_) bonusBadge_->setVisible(stored > 0);
    showBonus(s);
}

void LayerMagicalPractise::CascadingTime(float) {
    if (countdown_) countdown_->DeskDisplay(TriangulationLeftTime());
}

void LayerMagicalPractise::checkEnd_to_endProgressAndAboutAnimation() {
    const int pending = tempStarMan();
    // The same conditions under which takePending() does nothing, so past this point the state
    // really moves.
    if (pending < 1 || config(0) > kTopStage - 1) return;
    const int h = std::clamp(config(1), 0, kBarSteps);
    // Where the bar animation ends: bar 2 with pending 5 stops at 3, bar 1 with pending 1 at 2.
    // The sum is 64-bit because pending may be near the integer limit.
    const int filled = static_cast<int>(std::min<int64_t>(int64_t(h) + pending, kBarSteps));
    // Worked out before takePending(), which overwrites the stage and bar it is based on. The
    // result lies in 1..4.
    const int newStage = std::clamp(config(0), 0, kTopStage - 1) + 1;
    // The state moves now, whole; the steps below only show it.
    const bool rose = takePending();
    std::vector<FiniteTimeAction*> steps = {DelayTime::create(0.5)};
    // A bar that is already full has nothing to fill, so only the opening half second remains.
    // Otherwise the bar waits 0.5 s and fills for 0.5 s, and the final step comes at 1.0 s.
    if (h < kBarSteps) {
        steps = {DelayTime::create(0.5), CallFunc::create([this, filled] {
                     if (progressBar_) progressBar_->runAction(ProgressTo::create(0.5, barPercent(filled)));
                 }),
                 DelayTime::create(0.5)};
    }
    if (rose) {
        // The captured values are needed here: the saved bar is already 0, but the display must
        // show 3/3 before the box opens.
        steps.push_back(CallFunc::create([this, filled, newStage] {
            showBar(filled);
            playStageUp(newStage);
        }));
    } else {
        // A bar not yet full only grows.
        steps.push_back(CallFunc::create([this] { DeskDisplay(); }));
    }
    runAction(Sequence::create(steps));
}

// Expects newStage in 1..4, as it indexes the box arrays without a check. Counted from this call,
// the effect appears at 3.33 s, the badge reveal at 3.77 s, the new percentage at 3.93 s and the
// final redraw at 4.43 s.
void LayerMagicalPractise::playStageUp(int newStage) {
    playScreenEffect("aab_com_matrix");
    const auto box = static_cast<size_t>(newStage - 1);
    if (Timeline* t = stageBoxTimelines_[box]) t->gotoFrameAndPlay(kBoxOpenStart, kBoxOpenEnd, false);
    if (ParticleSystem* spark = stageBoxSparks_[box]) spark->resetSystem();
    runAction(
        Sequence::create({DelayTime::create(3.3333333), CallFunc::create([this] {
                              Node* effect = Layouts::createNode(getEncEnterBothId(kStageUpEffect));
                              effect->setPosition(Vec2(200, Stick_18_9() ? 720.0f : 640.0f));
                              effect->setScale(1.3f);
                              addChild(effect);
                              Timeline* t = Layouts::createTimeline(getEncEnterBothId(kStageUpEffect));
                              effect->runAction(t);
                              t->gotoFrameAndPlay(0, kEffectEndFrame, false);
                              // Runs on the effect itself, not in the layer's sequence: it is
                              // removed 1.55 s after appearing, at about 4.88 s, when that
                              // sequence has already ended.
                              effect->runAction(Sequence::create({DelayTime::create(1.55), RemoveSelf::create()}));
                          }),
                          DelayTime::create(0.43333334), CallFunc::create([this] {
                              // Matters on the rise from stage 0 to 1, where the last redraw had
                              // hidden the badge.
                              if (bonusBadge_) bonusBadge_->setVisible(true);
                              if (Timeline* t = getTimeline())
                                  t->gotoFrameAndPlay(kBonusRevealStart, kBonusRevealEnd, false);
                          }),
                          DelayTime::create(0.16666667), CallFunc::create([this, newStage] {
                              // Until this moment the badge carries the old bonus; on reaching
                              // stage 2 it changes from 60% to 120% during the reveal.
                              showBonus(newStage);
                              playScreenEffect("aab_rus_prefer");
                          }),
                          DelayTime::create(0.5), CallFunc::create([this] {
                              if (bonusSpark_) bonusSpark_->resetSystem();
                              // Brings the display in line with the state saved at the start: the
                              // bar empties and, at stage 4, the buy button becomes enabled, so it
                              // cannot be pressed during the last stage-up.
                              DeskDisplay();
                          })}));
}

void LayerMagicalPractise::onButton(Node* button) {
    if (isClosing()) return;
    if (button->getTag() == kTagBuy) {
        playScreenEffect("aab_oth_follow");
        // Only asks for the purchase; the goods and the reset come through deliverPurchase().
        sendBuyRequest(PRODUCT_MAGICAL_SALE);
    } else if (button->getTag() == kTagClose) {
        // Closing stops the sequence; its state was saved when it started.
        stopAllActions();
        close(kCloseStartFrame, kCloseEndFrame);
    }
}
