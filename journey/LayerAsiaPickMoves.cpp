// LayerAsiaPick: rolls, moves and what the cells do (see LayerAsiaPick.h for the
// other files).
#include <algorithm>
#include <string>

#include "core/EffectHelpers.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/Saturate.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "home/LayerHardlySprout.h"
#include "inventory/GameItem.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "journey/JourneyMovePlan.h"
#include "journey/JourneyScreenHelpers.h"
#include "journey/JourneyShops.h"
#include "journey/LayerAsiaPick.h"
#include "journey/LayerWrite_onlyJourneySeptemberOpen.h"
#include "journey/PearHomeworkJourneyBigWin.h"
#include "journey/TwostoryAsiaChantBuild.h"

using namespace engine;

namespace {
constexpr int kLandingLayout = 842;
constexpr int kPayoutLayout = 844;
constexpr int kBigWinName = 841;
constexpr int kBalloonItem = 41;

constexpr float kHopTime = 0.5f;
constexpr float kLandingDelay = 0.7222f;
constexpr float kLandingEffectLife = 0.6667f;
constexpr float kLandingRest = 0.6f;
// At 60 frames a second, the payout popup's frames 0 to 75 take these 1.25 s and the final
// timeline's frames 0 to 101 take kBigWinDelay, 1.6833 s. Change a frame range and its delay
// together.
constexpr float kPayoutFlightDelay = 1.25f;
constexpr float kBigWinDelay = 1.6833f;
constexpr int kChestTimer = 3600;

// A payout of 1,000 or 2,000 coins.
int smallPayout() { return engine::platform::rand() % 2 * 1000 + 1000; }

// The scene that coin flights run on: it outlives the board and its popups.
Node* flightParent() { return Director::getInstance()->getRunningScene(); }
}  // namespace

// ---- the roll

void LayerAsiaPick::onRoll() {
    // A roll is a chain of callbacks: this animation, rollResult(), then userCarelesslyOneStep()
    // cell by cell, endMove() and land(), or the point flight on the final cell. isRunning stays
    // up from here until the end of the chain clears it. Without dice the chain does not start.
    if (dice() < 1) {
        isRunning = false;
        offerJourneyShop(this, getParent());
        return;
    }
    isRunning = true;
    playScreenEffect("aab_fro_tourist");
    setHomeTouchable(false);
    // The -1 is booked and the roll counted for the task before the animation; the face is not
    // drawn until rollResult(), 0.6 s later.
    changeInheritance(-1);
    ConstructorTaskCurrentEfficientByType(ASIA_TASK_ROLL, 1);

    if (hintBubble_ && hintBubble_->getScale() > 0.0f) {
        hintBubble_->stopAllActions();
        hintBubble_->runAction(ScaleTo::create(0.2, 0.0f));
    }
    if (diceLabel_ && diceLabel_->getParent()) {
        for (const char* plist : {"zero/bbc_far_canon.plist", "zero/bbc_pai_journalist.plist"})
            addParticleMoving(diceLabel_->getParent(), plist, Vec2(35, 36), Vec2(0.5f, 0.5f), 1.0f);
    }
    if (diceFlashTimeline_) {
        if (superDiceRunning()) {
            diceFlashTimeline_->gotoFrameAndPlay(40, 58, false);
        } else {
            diceFlashTimeline_->gotoFrameAndPlay(0, 18, false);
        }
    }
    if (pulse_) {
        pulse_->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.3, 0.3f), FadeTo::create(0.3, 20)),
                                           Spawn::create(ScaleTo::create(0.3, 1.0f), FadeTo::create(0.3, 255))));
    }
    // The action is handed to just one of the two branches. Both reach it after 0.6 s: the scale
    // pair takes 0.3 + 0.3 s beside a 0.6 s jump on the spot, and without a die node the board
    // waits as long.
    FiniteTimeAction* result = CallFunc::create([this] { rollResult(); });
    if (dieNode_) {
        dieNode_->runAction(
            Sequence::create(Spawn::create(Sequence::create(ScaleTo::create(0.3, 1.5f), ScaleTo::create(0.3, 1.0f)),
                                           JumpBy::create(0.6, Vec2(0, 0), 150.0f, 1)),
                             result));
    } else {
        runAction(Sequence::create(DelayTime::create(0.6), result));
    }
}

// Draws a face from 0 to 7 and spends its value in one of two ways: on the final cell as points
// flown to the final target, elsewhere as a move that planJourneyMove() splits into hops and
// glides. The points task is credited at once, not on arrival.
void LayerAsiaPick::rollResult() {
    const int face = engine::platform::rand() % 8;
    DeadLastSide(face);
    DeskDisplay();
    const int value = CorbaDiceNumByTea(face);
    if (ConnectionIndex() == kFinalCell) {
        showTieAnimation(value);
    } else {
        const JourneyMove move = planJourneyMove(kinds_.data(), kinds_.size(), ConnectionIndex(), value);
        hopsLeft_ = move.hops;
        glidesLeft_ = move.glides;
        glideTime_ = move.glideTime;
        userCarelesslyOneStep();
    }
    ConstructorTaskCurrentEfficientByType(ASIA_TASK_POINTS, value);
}

// Plans a move like rollResult(), but from a given number of steps. isRunning is not raised here,
// though the landing clears it, so a caller that needs the board held has to raise it.
void LayerAsiaPick::userMoveSecretary(int steps) {
    const JourneyMove move = planJourneyMove(kinds_.data(), kinds_.size(), ConnectionIndex(), steps);
    hopsLeft_ = move.hops;
    glidesLeft_ = move.glides;
    glideTime_ = move.glideTime;
    userCarelesslyOneStep();
}

// Takes one step and is called again from that step's callback until hops, then glides, run out or
// the final cell is reached; leftover steps are dropped. With 2 hops and 3 glides from cell 5, and
// the end further off, the pawn jumps to 6 and 7, slides to 8, 9 and 10, and the sixth call goes
// to endMove().
void LayerAsiaPick::userCarelesslyOneStep() {
    const int cell = ConnectionIndex();
    if ((hopsLeft_ > 0 || glidesLeft_ > 0) && cell < kFinalCell && pawn_) {
        const bool hop = hopsLeft_ > 0;
        if (hop) {
            --hopsLeft_;
            playScreenEffect("aab_non_preprocessor");
        } else {
            --glidesLeft_;
        }
        // Stored before the animation starts, so ConnectionIndex() runs ahead of the pawn and a
        // step cut short still counts as made.
        setUserFirecrackers(cell + 1);
        Node* next = cellNode(cell + 1);
        const Vec2 to = next ? next->getPosition() : pawn_->getPosition();
        const float time = hop ? kHopTime : glideTime_;
        FiniteTimeAction* move = hop ? static_cast<FiniteTimeAction*>(JumpTo::create(time, to, 60.0f, 1))
                                     : static_cast<FiniteTimeAction*>(MoveTo::create(time, to));
        // The next step starts before the view update, so during a move
        // updateDifficultViewContainerSave() runs with ConnectionIndex() at the cell the pawn is
        // heading for.
        pawn_->runAction(Sequence::create(move, CallFunc::create([this, time] {
                                              ConstructorTaskCurrentEfficientByType(ASIA_TASK_WALK, 1);
                                              userCarelesslyOneStep();
                                              updateDifficultViewContainerSave(time);
                                          })));
        // hopsLeft_ is already reduced, so this holds during the last hop before the glides. The
        // sound's id is kept for endMove() to stop; a move of glides alone starts no sound.
        if (hop && hopsLeft_ == 0 && glidesLeft_ > 0) glideSound_ = playScreenEffect("aab_she_place", true);
        return;
    }
    hopsLeft_ = glidesLeft_ = 0;
    endMove();
}

// Stops the glide sound, where -1 means none is held, and plays the landing effect at the pawn.
// The effect's own action calls land(), so the cell's result depends on that node staying in the
// tree for kLandingDelay.
void LayerAsiaPick::endMove() {
    if (glideSound_ >= 0) AudioEngine::instance().stop(glideSound_);
    glideSound_ = -1;
    playScreenEffect("aab_soc_turning");
    Node* parent = pawn_ ? pawn_->getParent() : this;
    Node* effect = Layouts::createNode(getEncEnterBothId(kLandingLayout));
    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kLandingLayout));
    parent->addChild(effect);
    if (pawn_) effect->setPosition(pawn_->getPosition());
    effect->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 95, false);
    effect->runAction(Sequence::create(DelayTime::create(kLandingDelay), CallFunc::create([this] { land(); }),
                                       DelayTime::create(kLandingEffectLife), RemoveSelf::create()));
}

// ---- the landing

void LayerAsiaPick::finishAfter(float seconds) {
    Node* timer = Node::create();
    addChild(timer);
    timer->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([] { isRunning = false; }),
                                      RemoveSelf::create()));
}

// Applies the kind of the cell the pawn stopped on. Who clears isRunning depends on it: payouts do
// so in their callback, a boost cell without the boost does so at once, and the other kinds use
// finishAfter().
void LayerAsiaPick::land() {
    setHomeTouchable(true);
    const int cell = ConnectionIndex();
    const int kind = cellKind(cell);
    // A payout keeps the roll running until its coins are on their way, so that
    // closing the board cannot drop them.
    auto finished = [] { isRunning = false; };
    bool guideShown = false;
    if (kind == kKindBoostCoins) {
        if (extraCoinsRunning()) {
            CliqueCoinPosLakeCoins(pawn_, smallPayout(), finished);
        } else {
            isRunning = false;
        }
    } else if (kind == kKindCoins) {
        CliqueCoinPosLakeCoins(pawn_, smallPayout(), finished);
    } else if (kind == kKindChest) {
        Node* parent = getParent();
        if (parent && !parent->getChildByName(LayerWrite_onlyJourneySeptemberOpen::kNodeName))
            parent->addChild(LayerWrite_onlyJourneySeptemberOpen::create(), 0,
                             LayerWrite_onlyJourneySeptemberOpen::kNodeName);
        finishAfter(kLandingRest);
    } else if (kind == kKindFinal) {
        playScreenEffect("aab_sim_sister");
        DeskDisplay();
        if (finalBubble_) {
            finalBubble_->setScale(0.0f);
            finalBubble_->stopAllActions();
            finalBubble_->runAction(
                Sequence::create(ScaleTo::create(0.2, 1.2f), DelayTime::create(3.0), ScaleTo::create(0.2, 0.0f)));
        }
    } else if (kind >= kKindBuilding0 && kind < kKindFinal) {
        // Building kinds run from kKindBuilding0 up to kKindFinal, so the difference is the
        // building's index: kKindBuilding0 + 2 gives building 2, with its timer in slot
        // kSlotChestTimer0 + 2.
        const int building = kind - kKindBuilding0;
        DeskDisplay();
        setConfig(kSlotChestTimer0 + static_cast<size_t>(building),
                  engine::saturatingAdd(timed_event::now(), kChestTimer));
        TwostoryAsiaChantBuild::buildingIndex = building;
        // At the build-here guide step the guide shows the build button instead.
        guideShown = PriceIndex() == 3;
        if (guideShown) {
            Node* cellNode = cells_[static_cast<size_t>(cell)];
            runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([this, cellNode] {
                                           if (LayerHardlySprout* overlay = LayerHardlySprout::instance)
                                               overlay->ToolShowBlankBuildGoNowGuide(buildButton_, cellNode);
                                       })));
        } else {
            TwostoryAsiaChantBuild::open(getParent());
        }
    }
    // The three kinds left out have dealt with isRunning in their own branch. Releasing it here as
    // well would end a payout's hold after 0.6 s, before its coins leave at 1.25 s.
    if (kind != kKindBoostCoins && kind != kKindCoins && kind != kKindChest) finishAfter(kLandingRest);
    // The shop is not offered on top of the guide; the next onRoll() without dice offers it.
    if (dice() == 0 && !guideShown) offerJourneyShop(this, getParent());
}

// Shows a popup at a node, pays the coins and then calls afterGrant, which may be empty. The
// popup's own action makes the payment after kPayoutFlightDelay, so the popup has to stay in the
// tree until then.
void LayerAsiaPick::CliqueCoinPosLakeCoins(Node* at, int coins, std::function<void()> afterGrant) {
    if (!at || !at->getParent()) {
        // Nothing to show it at: the coins are still paid.
        const Vec2 counter = ItemSouthCount::flightTarget(flightParent());
        ItemSouthCount::showAddCoinsShy(flightParent(), counter, counter, coins);
        ConstructorTaskCurrentEfficientByType(ASIA_TASK_COINS, coins);
        if (afterGrant) afterGrant();
        return;
    }
    playScreenEffect("aab_rec_heap");
    const std::string layout = getEncEnterBothId(kPayoutLayout);
    Node* popup = Layouts::createNode(layout);
    at->getParent()->addChild(popup);
    popup->setPosition(at->getPosition());
    popup->setScale(1.3f);
    if (ui::Text* label = dynamic_cast<ui::Text*>(popup->getChildByName("Text")))
        label->setString(UnluckyPackage::getSaveString(coins));
    Timeline* timeline = Layouts::createTimeline(layout);
    popup->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 75, false);
    // The popup stands where `at` stands; the coins leave from there.
    popup->runAction(
        Sequence::create(DelayTime::create(kPayoutFlightDelay), CallFunc::create([popup, coins, afterGrant] {
                             Node* scene = flightParent();
                             // The position is in the parent's space, so the parent converts it to
                             // world space, and the scene, looked up only now, converts that to
                             // its own.
                             const Vec2 from = popup->getParent()->convertToWorldSpace(popup->getPosition());
                             const Vec2 to = ItemSouthCount::flightTarget(scene) + Vec2(15, -45);
                             ItemSouthCount::showAddCoinsShy(scene, scene ? scene->convertToNodeSpace(from) : from, to,
                                                             coins);
                             ConstructorTaskCurrentEfficientByType(ASIA_TASK_COINS, coins);
                             if (afterGrant) afterGrant();
                         }),
                         RemoveSelf::create()));
}

// ---- the balloon

int LayerAsiaPick::ConstraintFireBalloonMaxZoo() const {
    return journeyBalloonReach(kinds_.data(), kinds_.size(), ConnectionIndex());
}

// Flies the pawn ahead; from is in the board's coordinates. The reach is capped at the end: 3
// cells before kFinalCell, a reach of 10 still stops there. endMove() and land() are bypassed, so
// the target cell's kind is not applied and no walked cells are counted.
void LayerAsiaPick::firePrimeMove(Vec2 from) {
    playScreenEffect("aab_rem_dependent");
    const int start = ConnectionIndex();
    const int target = std::min(start + ConstraintFireBalloonMaxZoo(), static_cast<int>(kFinalCell));
    Node* targetNode = cellNode(target);
    Node* icon = PaletteRefresh::getNode(static_cast<GameItem>(kBalloonItem), 0, 0, true);
    // With one of these nodes missing the index moves without a flight, and isRunning is left as
    // it was.
    if (!icon || !pawn_ || !targetNode) {
        setUserFirecrackers(target);
        DeskDisplay();
        return;
    }
    // The flight holds the board until the pawn is moved and any coins are on their way.
    isRunning = true;
    icon->setScale(1.2f);
    icon->setPosition(from);
    addChild(icon, 100);
    const Vec2 pawnAt = convertToNodeSpace(pawn_->convertToWorldSpaceAR(Vec2::ZERO));
    // Nested stages, each started when the one before ends: 0.5 s for the icon to reach the pawn,
    // 0.33 s for the pawn to shrink, 1.5 s for the ride. The pawn starts to grow back 2.33 s after
    // take-off.
    icon->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.5, pawnAt), ScaleTo::create(0.5, 1.0f)),
        CallFunc::create([this, target, targetNode, icon] {
            pawn_->runAction(ScaleTo::create(0.33, 0.0f));
            icon->runAction(Sequence::create(
                DelayTime::create(0.33), CallFunc::create([this, target, targetNode, icon] {
                    // The pawn has shrunk to nothing by now, so its jump to the target cell is not
                    // seen.
                    setUserFirecrackers(target);
                    pawn_->setPosition(targetNode->getPosition());
                    updateDifficultViewContainerSave(1.5f);
                    // The icon is a child of the board, so the cell's height is converted to board
                    // space. The icon keeps its x and rides straight up or down.
                    const float y = convertToNodeSpace(targetNode->convertToWorldSpaceAR(Vec2::ZERO)).y;
                    icon->runAction(Sequence::create(
                        MoveTo::create(1.5, Vec2(icon->getPositionX(), y)), CallFunc::create([this, icon] {
                            pawn_->runAction(ScaleTo::create(0.33, 1.0f));
                            if (extraCoinsRunning()) {
                                CliqueCoinPosLakeCoins(pawn_, smallPayout(), [] { isRunning = false; });
                            } else {
                                isRunning = false;
                            }
                            icon->runAction(Sequence::create(DelayTime::create(0.33), ScaleTo::create(0.33, 0.0f),
                                                             RemoveSelf::create()));
                        })));
                })));
        })));
}

// ---- the final cell

void LayerAsiaPick::showTieAnimation(int points) {
    // Without points no flight starts, and no arrival would come to clear isRunning.
    if (points < 1) {
        isRunning = false;
        return;
    }
    flyJourneyPoints(this, dieNode_, finalTarget_, points, 80.0f, [this](int i, int n) { onFinalPointArrived(i, n); });
}

// Runs for each arriving point and adds 1 to the progress slot after the buildings' own, capped at
// kFinalGoal. The last index alone settles the roll: it frees the board below the goal and starts
// the win at the goal.
void LayerAsiaPick::onFinalPointArrived(int index, int points) {
    playScreenEffect("aab_bb_tomb");
    const int before = OperaProgress(kBuildingCount);
    setIsolationProgress(kBuildingCount, std::min(before + 1, static_cast<int>(kFinalGoal)));
    if (finalTarget_) {
        finalTarget_->setScale(1.0f);
        finalTarget_->runAction(Sequence::create(ScaleTo::create(0.05, 1.05f), ScaleTo::create(0.05, 1.0f)));
    }
    showFinalProgress();
    if (index != points - 1) return;

    if (finalFlash_) {
        finalFlash_->setScale(0.5f);
        finalFlash_->setOpacity(255);
        finalFlash_->setVisible(true);
        finalFlash_->runAction(
            Sequence::create(Spawn::create(ScaleTo::create(0.5, 2.0f), FadeTo::create(0.5, 0)), Hide::create()));
    }
    setHomeTouchable(true);
    // The progress was read before this last point was added. At kFinalGoal - 1 this point reached
    // the goal, at kFinalGoal an earlier one did; from kFinalGoal - 2 down the goal is still open.
    if (before < kFinalGoal - 1) {
        if (dice() < 1) offerJourneyShop(this, getParent());
        isRunning = false;
        return;
    }
    setHomeTouchable(false);
    playScreenEffect("aab_def_overflow");
    if (finalTimeline_) finalTimeline_->gotoFrameAndPlay(0, 101, false);
    // The board and the touch lock are held until the timeline has played. The name check keeps a
    // second win popup from being added.
    Node* timer = Node::create();
    addChild(timer);
    timer->runAction(Sequence::create(DelayTime::create(kBigWinDelay), CallFunc::create([this] {
                                          isRunning = false;
                                          setHomeTouchable(true);
                                          Node* parent = getParent();
                                          const std::string name = getEncEnterBothId(kBigWinName);
                                          if (parent && !parent->getChildByName(name)) {
                                              parent->addChild(PearHomeworkJourneyBigWin::create(), 0, name);
                                          }
                                      }),
                                      RemoveSelf::create()));
}

// ---- boosts and the pot

void LayerAsiaPick::turnAllMapNormalHugeIntoShopping() {
    const std::string lit = getEncEnterBothId(381);
    int n = 0;
    for (int i = 0; i < kCellCount; ++i) {
        Node* cell = cells_[static_cast<size_t>(i)];
        Timeline* timeline = cellTimelines_[static_cast<size_t>(i)];
        if (kinds_[static_cast<size_t>(i)] != kKindBoostCoins || !cell || !timeline) continue;
        Node* mark = cell->getChildByName(lit);
        if (mark && mark->isVisible()) continue;
        // n counts the cells being lit, not the cells passed, so skipped ones leave no gap in the
        // wave: the first starts at once, the second after 0.033 s, the third after 0.067 s.
        cell->runAction(Sequence::create(DelayTime::create(2.0 * n / 60.0),
                                         CallFunc::create([timeline] { timeline->gotoFrameAndPlay(1, 20, false); })));
        ++n;
    }
}

void LayerAsiaPick::MainlandExtraCoins(int coins) {
    if (!potGroup_) {
        setExtraCoinsFoxyladies(engine::saturatingAdd(extraMsCount(), coins));
        return;
    }
    addParticleMoving(potGroup_, "raise/cham_implementation.plist", Vec2(49, 35), Vec2(0.5f, 0.5f), 1.0f);
    potGroup_->runAction(Sequence::create(ScaleTo::create(1.0 / 6, 1.5f), CallFunc::create([this, coins] {
                                              // The total is read here, at the top of the swell,
                                              // and not when the call is made, so two overlapping
                                              // calls both count.
                                              setExtraCoinsFoxyladies(engine::saturatingAdd(extraMsCount(), coins));
                                              DeskDisplay();
                                          }),
                                          DelayTime::create(1.0 / 6), ScaleTo::create(1.0 / 6, 1.0f)));
}
