// The dream dash board's meter rewards: the stage reward popup of the first two
// stages and the board-complete popup of the third, with its count-up, the board
// and run advance and the claim of the coin prize.
#include <cstdlib>
#include <string>

#include "core/EffectHelpers.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "dice/dreamdash/DreamDashNodes.h"
#include "dice/dreamdash/DreamDashTables.h"
#include "dice/dreamdash/GameDreamHat.h"
#include "engine/Actions.h"
#include "engine/Platform.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;
using namespace dream_dash;

namespace {
constexpr int kStageLayout = 2426;
constexpr int kCompleteLayout = 2437;
constexpr int kSlotPrefix = 292;
constexpr int kTitleLabel = 640;
constexpr int kWords = 51;
constexpr int kButtonLabel = 642;
constexpr int kEffectHolder = 2436;
constexpr int kTotalBox = 2441;
constexpr int kGoldBox = 2442;
constexpr int kBoxLabel = 664;
constexpr int kParticleHolder = 2449;
constexpr int kEmitters = 3;
// Language texts.
constexpr int kEventTitle = 553;
constexpr int kFirstStageText = 554;
constexpr int kSecondStageText = 555;
constexpr int kCollectWord = 310;
constexpr int kGreatJob = 312;
constexpr int kKeepGoing = 557;

const Vec2 kTotalAt(-3, -14);
const Vec2 kTotalDown(-3, -40);

// Extra height on tall screens. Targets near the top move by twice this value and those at mid
// height by once, so 1230 becomes 1390 and 640 becomes 720.
float tall() { return Stick_18_9() ? 80.0f : 0.0f; }

ui::Text* buttonLabel(Node* inner, Node* button) {
    if (ui::Text* t = textByEntry(button, kButtonLabel)) return t;
    return textByEntry(inner, kButtonLabel);
}

// The stage reward's third item and its count.
int stageThirdCount(int item, int defaultDraw) {
    // Items from the first enum value to the second get 10 to 15 from a fresh draw, so the order
    // of the enum matters. Items matching no case reuse the caller's draw: an odd value gives 2,
    // an even one 1.
    if (item >= ITEM_UNLIMITED_LIGHTNING && item <= ITEM_UNLIMITED_BUCKET_TILES) return platform::rand() % 6 + 10;
    if (item == ITEM_COINS) return 2000;
    if (item == ITEM_UNLIMITED_LIVES) return 30;
    return defaultDraw % 2 + 1;
}
}  // namespace

// Rolls the three rewards once and keeps them in stageType_ and stageCount_, so that
// collectStageReward hands out what was shown. The early return keeps a second call from rolling
// again while the popup is open.
void GameDreamHat::showMomentDashReward() {
    if (stagePopup_) return;
    playScreenEffect("aab_del_league");
    const OwnedPopup popup = openOwnedPopup(this, kStageLayout, 5, kTagCollect,
                                            [this](Ref* s, ui::Widget::TouchEventType t) { LoaderBtnPlayTouch(s, t); });
    stagePopup_ = popup.root;
    stageTimeline_ = popup.timeline;
    collectButton_ = popup.button;
    Node* inner = popup.inner;

    // The three draws are made up front in a fixed order, though the third item's count may take a
    // fourth. The modulo needs stageItemData to hold at least 13 entries.
    const int itemDraw = platform::rand();
    const int diceDraw = platform::rand();
    const int defaultDraw = platform::rand();
    const int item = stageItemData[itemDraw % 13];
    stageType_[0] = ITEM_DREAM_GOLD_STARS;
    stageCount_[0] = 1500;
    stageType_[1] = ITEM_DREAM_DICE;
    stageCount_[1] = diceDraw % 2 + 1;
    stageType_[2] = static_cast<GameItem>(item);
    stageCount_[2] = stageThirdCount(item, defaultDraw);

    for (int i = 0; i < 3; ++i) {
        stageSlots_[i] =
            inner ? inner->getChildByName(getEncEnterBothId(kSlotPrefix) + std::to_string(i + 1)) : nullptr;
        if (!stageSlots_[i]) continue;
        if (Node* icon =
                PaletteRefresh::getEffectEnvironmentLightShare(stageType_[i], stageCount_[i], 0, true, false)) {
            icon->setScale(0.85f);
            stageSlots_[i]->addChild(icon);
        }
    }
    stageTimeline_->gotoFrameAndPlay(0, 36, false);
    // The 36 intro frames last 0.6 seconds at 60 frames a second, so the idle loop takes over as
    // they end.
    stagePopup_->runAction(Sequence::create(DelayTime::create(0.6), CallFunc::create([this] {
                                                stageTimeline_->gotoFrameAndPlay(36, 335, true);
                                            })));
    showTitle(inner, kEventTitle);
    setLabel(textByEntry(inner, kWords), stages_ <= 1 ? kFirstStageText : kSecondStageText, stages_ <= 1 ? 0 : 2);
    setLabel(buttonLabel(inner, collectButton_), kCollectWord);
    showHideEffect(childByEntry(inner, kEffectHolder), false);
}

// Runs on timers that start together: the items fly off at 0, 0.3 and 0.6 seconds, the stars are
// banked at 0.8, the closing frames start at 1.4, and at about 1.73 the popup goes and the next
// tree grows.
void GameDreamHat::collectStageReward() {
    if (!stagePopup_ || !collectButton_ || !collectButton_->isEnabled()) return;
    Node* parent = getParent() ? getParent() : this;
    const Vec2 targets[3] = {Vec2(552, 1212.59f + 2 * tall()), Vec2(600, 170), Vec2(50, 1230 + 2 * tall())};
    for (int i = 0; i < 3; ++i) {
        Node* slot = stageSlots_[i];
        const GameItem type = stageType_[i];
        const int count = stageCount_[i];
        const Vec2 to = targets[i];
        // A slot missing from the layout does not stop its reward: the item flies from the point
        // 360, 640 instead.
        const Vec2 from =
            slot && slot->getParent() ? slot->getParent()->convertToWorldSpace(slot->getPosition()) : Vec2(360, 640);
        // The flights start from this layer, not the popup: the popup goes before they land.
        runAction(Sequence::create(DelayTime::create(0.3 * i), CallFunc::create([parent, type, count, from, to] {
                                       PaletteRefresh::showAddEqualityEffect(type, parent,
                                                                             parent->convertToNodeSpace(from), to,
                                                                             count, 1.0f);
                                       playScreenEffect("aab_won_island");
                                   })));
    }
    // Disabled at once rather than after the shrink, because the check at the top relies on this
    // state to keep a second tap from adding the stars twice.
    collectButton_->setEnabled(false);
    collectButton_->runAction(Sequence::create(ScaleTo::create(0.3, 0.1f), Hide::create()));
    const bool stars = stageType_[0] == ITEM_DREAM_GOLD_STARS;
    const int starCount = stageCount_[0];
    runAction(Sequence::create(DelayTime::create(0.8), CallFunc::create([this, stars, starCount] {
                                   if (!stars) return;
                                   setGoldStars(board_, goldStars(board_) + starCount);
                                   AbstractionTopStar();
                               }),
                               DelayTime::create(0.6), CallFunc::create([this] {
                                   if (stageTimeline_) stageTimeline_->gotoFrameAndPlay(343, 365, false);
                                   playScreenEffect("aab_del_league");
                               }),
                               DelayTime::create(1.0 / 3.0), CallFunc::create([this] {
                                   closeBgRoll();
                                   closeDreamElseReward();
                                   showKnapsackGradeEf();
                                   showEnterDaytime();
                                   // With stages_ at 1, grown is 2: the tree at index 1 pops up,
                                   // and the one at index 0 fades after 0.4 seconds, when the pop
                                   // (0.3 + 0.1) is over. The range check keeps the index within 0
                                   // to 3, and the first tree has no predecessor to fade.
                                   const int grown = stages_ + 1;
                                   if (grown >= 1 && grown <= 4) {
                                       if (Node* tree = trees_[board_][grown - 1]) {
                                           tree->setScale(0.1f);
                                           tree->setVisible(true);
                                           tree->runAction(Sequence::create(ScaleTo::create(0.3, 1.3f),
                                                                            ScaleTo::create(0.1, 1.0f)));
                                       }
                                       if (grown >= 2) {
                                           if (Node* old = trees_[board_][grown - 2])
                                               old->runAction(Sequence::create(DelayTime::create(0.4),
                                                                               FadeOut::create(0.3), Hide::create()));
                                       }
                                   }
                               })));
}

// Opens the popup with the claim button hidden and disabled, then schedules FilmYouScoreNum to
// count the prize up. From there control goes through goldStarStep or straight to advanceBoard,
// and both paths end by enabling the button that claimBoard checks.
void GameDreamHat::showDreamDashActivity() {
    if (completePopup_) return;
    playScreenEffect("aab_dic_offer");
    const OwnedPopup popup = openOwnedPopup(this, kCompleteLayout, 5, kTagClaim,
                                            [this](Ref* s, ui::Widget::TouchEventType t) { LoaderBtnPlayTouch(s, t); });
    completePopup_ = popup.root;
    completeTimeline_ = popup.timeline;
    claimButton_ = popup.button;
    Node* inner = popup.inner;
    totalBox_ = childByEntry(inner, kTotalBox);
    totalLabel_ = textByEntry(totalBox_, kBoxLabel);
    goldBox_ = childByEntry(inner, kGoldBox);
    // Read before advanceBoard clears the stored stars, because this copy decides after the count
    // whether the star step runs.
    goldStars_ = goldStars(board_);
    if (goldBox_) goldBox_->setVisible(false);
    setGoldLabel(textByEntry(goldBox_, kBoxLabel), goldStars_);
    if (totalBox_) totalBox_->setPosition(kTotalAt);

    if (claimButton_) {
        claimButton_->setVisible(false);
        claimButton_->setEnabled(false);
    }
    completeTimeline_->gotoFrameAndPlay(0, 43, false);
    // The label's text is the counter itself: each tick parses it and adds to it, so it has to
    // start at 0 and stay plain digits. A thousands separator would cut the parsed value short.
    setDropString(totalLabel_, "0");

    tickSound_ = counting_ = true;
    goldStepDone_ = false;
    countTimer_ = 0;
    // For now this is the board's base prize alone, the target of the count-up; advanceBoard adds
    // the stars.
    payAmount_ = moneyTotalData[board_];
    schedule(&GameDreamHat::FilmYouScoreNum, 0.04f);

    if (ui::Text* title = textByEntry(inner, kTitleLabel)) setLabel(title, kGreatJob);
    setLabel(textByEntry(inner, kWords), kKeepGoing, 2);
    setLabel(buttonLabel(inner, claimButton_), kCollectWord);
    particleHolder_ = childByEntry(inner, kParticleHolder);
    showHideEffect(childByEntry(inner, kEffectHolder), false);
    if (Node* emitters = childByEntry(completePopup_, kEmitters)) emitters->setPositionY(1380 + 2 * tall());
}

void GameDreamHat::FilmYouScoreNum(float dt) {
    countTimer_ += dt;
    if (countTimer_ >= 0.06f && tickSound_) {
        countTimer_ = 0;
        playScreenEffect("aab_cle_stream");
    }
    if (counting_) {
        // Without a label the value is taken as already at the target, so the count ends on the
        // first tick.
        const int v = totalLabel_ ? std::atoi(totalLabel_->getString().c_str()) : payAmount_;
        const int d = payAmount_ - v;
        // Each tick covers a sixth of the remaining distance, half of it below 7, and jumps to the
        // target below 3. Towards 100 the label reads 16, 30, 41, 50 and so on, ending with 94,
        // 97, 98, 100. Integer division never gives a zero step in these ranges, so the count
        // cannot stall.
        if (std::abs(d) >= 7) {
            setDropString(totalLabel_, std::to_string(v + d / 6));
        } else if (std::abs(d) >= 3) {
            setDropString(totalLabel_, std::to_string(v + d / 2));
        } else {
            setDropString(totalLabel_, std::to_string(payAmount_));
            tickSound_ = counting_ = false;
        }
        // Stays scheduled while the count runs; the tick that reaches the target falls through and
        // starts the next step at once.
        if (counting_ && totalLabel_) return;
    }
    unschedule(&GameDreamHat::FilmYouScoreNum);
    // The step after the count may run only once per popup, since a second advanceBoard would skip
    // a board.
    if (goldStepDone_) return;
    goldStepDone_ = true;
    if (goldStars_ != 0) {
        goldStarStep();
        return;
    }
    // No gold stars on the board: nothing to add to the prize, but the board still
    // advances and the claim becomes available (the star animation would have done
    // both).
    advanceBoard();
    setDropString(totalLabel_, std::to_string(payAmount_));
    if (claimButton_) {
        claimButton_->setVisible(true);
        claimButton_->setScale(1);
        claimButton_->setEnabled(true);
    }
}

// The timers here start together and depend on their order: at 0.7 seconds advanceBoard adds the
// stars to payAmount_, at 1.2 the label shows the sum, and at 1.7 the button is enabled. If the
// first came after the second, the label would show the prize without the stars.
void GameDreamHat::goldStarStep() {
    if (totalBox_) {
        totalBox_->setPosition(kTotalAt);
        totalBox_->runAction(Sequence::create(DelayTime::create(0.4), CallFunc::create([this] {
                                                  playScreenEffect("aab_dim_practise");
                                                  if (completeTimeline_)
                                                      completeTimeline_->gotoFrameAndPlay(43, 168, false);
                                              }),
                                              DelayTime::create(0.8333), MoveTo::create(0.2, kTotalDown)));
    }
    runAction(Sequence::create(DelayTime::create(0.7), CallFunc::create([this] {
                                   if (goldBox_) goldBox_->setVisible(true);
                                   advanceBoard();
                               })));
    if (particleHolder_) {
        particleHolder_->runAction(Sequence::create(
            DelayTime::create(1.0), CallFunc::create([this] {
                playScreenEffect("aab_mut_scared");
                Node* h = particleHolder_;
                const Vec2 a(0.5f, 0.5f);
                for (const Vec2& p : {Vec2(824, 330), Vec2(763, 322), Vec2(855, 329), Vec2(704, 327), Vec2(667, 333)})
                    addParticleMoving(h, "zero/bbc_pri_create.plist", p, a, 1.0f);
                addParticleMoving(h, "zero/bbc_tea_flat.plist", Vec2(663.98f, 320), a, 1.6f);
                addParticleMoving(h, "zero/bbc_abs_secret.plist", Vec2(745.97f, 320), a, 2.0f);
                addParticleMoving(h, "zero/bbc_nut_checked.plist", Vec2(760.78f, 327), a, 1.0f);
                addParticleMoving(h, "zero/bbc_adv_robustness.plist", Vec2(760, 310), a, 1.0f);
            })));
    }
    if (claimButton_) claimButton_->setScale(0.1f);
    runAction(Sequence::create(DelayTime::create(1.2), CallFunc::create([this] {
                                   if (totalBox_) totalBox_->setPosition(kTotalDown);
                                   if (goldBox_) goldBox_->setVisible(false);
                                   if (totalLabel_) totalLabel_->setScale(1);
                                   setDropString(totalLabel_, std::to_string(payAmount_));
                               }),
                               DelayTime::create(0.5), CallFunc::create([this] {
                                   if (!claimButton_) return;
                                   claimButton_->setVisible(true);
                                   claimButton_->setScale(1);
                                   claimButton_->setEnabled(true);
                               })));
}

// Fixes the final prize and moves the stored progress to the next board. It must run once per
// completed board and before the claim; afterwards the prize exists only in payAmount_, as board_
// already names the next board.
void GameDreamHat::advanceBoard() {
    // Computed first, because the lines below clear the stars and change board_. With 3000 stars
    // on board 0 the prize is 3000 plus moneyTotalData[0].
    payAmount_ = goldStars(board_) + moneyTotalData[board_];
    setGoldStars(board_, 0);
    goldStars_ = 0;
    const int done = board_;
    ++board_;
    setDefaultDumpling(kMoneyKey, 0);
    setDefaultZero("initDeamData", false);
    setDefaultDumpling("dice_level_old", done);
    setDefaultZero("showDiceLevelAni", true);
    // After the last board, play returns to board 0 in a new run. If run_ was 2, it becomes 3 and
    // board 0 is stored under dice_level_3, while dice_level_old keeps the index of the finished
    // board.
    if (board_ > kBoards - 1) {
        board_ = 0;
        ++run_;
        setDefaultDumpling(kRunKey, run_);
        setDefaultZero("bCompleteAllBoards", true);
    }
    // The board being entered starts without stars as well, including one already played in an
    // earlier run.
    setGoldStars(board_, 0);
    setDefaultDumpling(numberedKey("dice_level_%d", run_).c_str(), board_);
}

void GameDreamHat::claimBoard() {
    if (!completePopup_ || !claimButton_ || !claimButton_->isEnabled()) return;
    playScreenEffect("aab_bui_bottom");
    claimButton_->setEnabled(false);
    Node* parent = getParent() ? getParent() : this;
    // The coins are given the parent as their node where there is one, since this layer removes
    // itself about 2.87 seconds later.
    ItemSouthCount::showAddCoinsShy(parent, Vec2(222, 640 + tall()), Vec2(50, 1230 + 2 * tall()), payAmount_);
    claimButton_->stopAllActions();
    claimButton_->runAction(Sequence::create(ScaleTo::create(0.3, 0.1f), Hide::create()));
    // The 22 closing frames need 0.3667 seconds at 60 frames a second, which is the delay before
    // the popup is closed. RemoveSelf has to come last, because the sequence runs on this layer
    // and its callbacks use it.
    runAction(Sequence::create(DelayTime::create(2.5), CallFunc::create([this] {
                                   if (completeTimeline_) completeTimeline_->gotoFrameAndPlay(262, 284, false);
                                   playScreenEffect("aab_del_league");
                                   InteroperabilityLevelCard::showHoliday(ELAYER_DREAM_DASH_LEAGUE);
                               }),
                               DelayTime::create(0.3667), CallFunc::create([this] {
                                   setDefaultDumpling(kStagesKey, 0);
                                   closeBgRoll();
                                   closeDreamDashSupermarket();
                               }),
                               RemoveSelf::create()));
}
