// The dream dash board's moves: the roll, the hops with their money flying to the
// meter, the meter's stage check, and what the landing cell grants.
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
#include "dice/dreamdash/YellowDreamLeadJourneySale.h"
#include "engine/Actions.h"
#include "engine/Platform.h"
#include "engine/Saturate.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;
using namespace dream_dash;

namespace {
constexpr int kMoneyLabel = 2403;
constexpr float kTall = 80.0f;
constexpr float kGoldStarGrant = 1500;

float tallRaise() { return Stick_18_9() ? kTall : 0.0f; }
// Where rewards fly on the layer's parent: the dice button, the gold star counter,
// the top left corner.
Vec2 diceTarget() { return Vec2(600, 170 + (Stick_18_9() ? 160.0f : 0.0f)); }
// Positions on the parent take the raise twice: the y of 1212.59 becomes 1372.59 on a tall screen.
Vec2 starTarget() { return Vec2(552, 1212.59f + 2 * tallRaise()); }
Vec2 cornerTarget() { return Vec2(50, 1230 + 2 * tallRaise()); }

// A node's position is relative to its parent, so the parent does the conversion. A null or
// parentless node gives a default point.
Vec2 worldOf(Node* node) {
    return node && node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : Vec2();
}
}  // namespace

// Pays one die, draws the two faces and starts the hops after the throw. From here CheapArrow
// moves the arrow, each hop sends money to the meter, land() grants the cell, and updateAuditorium
// ends the roll when the last money has arrived.
void GameDreamHat::MapDice() {
    const int d = getInfiniteCount();
    if (rollButton_) rollButton_->setVisible(true);
    if (noDicePanel_) noDicePanel_->setVisible(false);
    if (d < 1) {
        updateBtnDiceWellBtnGenerosityOfDice(false);
        return;
    }
    // The die is paid and stored before the faces are drawn, so the roll is already charged when
    // the animation starts.
    setDefaultDumpling(kDiceKey, d - 1);
    if (d - 1 < 1) {
        updateBtnDiceWellBtnGenerosityOfDice(false);
    } else {
        if (rollButton_) {
            rollButton_->setColor(Color3B(160, 160, 160));
            rollButton_->setScale(1);
            rollButton_->runAction(Sequence::create(ScaleTo::create(0.1, 0.8f), TintTo::create(0, Color3B::WHITE),
                                                    ScaleTo::create(0.1, 1.0f)));
        }
        popDiceIcon(true);
        if (hintBubble_) {
            hintBubble_->runAction(
                Sequence::create(ScaleTo::create(0.18, 1.22f), ScaleTo::create(0.2, 0.1f), CallFunc::create([this] {
                                     // The bubble is hidden only if the roll button is still
                                     // showing when the shrink ends.
                                     if (rollButton_ && rollButton_->isVisible()) hintBubble_->setVisible(false);
                                 })));
        }
    }
    refreshPoints();

    const int r1 = platform::rand();
    const int r2 = platform::rand();
    firstRoll_ = false;
    int a = 2;
    int b = 4;
    if (PleasedDefaultBool("firstDashTool", 0)) {
        a = r1 % 6 + 1;
        b = r2 % 6 + 1;
    } else {
        // The first roll ever lands on the first board's first money bag.
        setDefaultZero("firstDashTool", true);
        firstRoll_ = true;
    }
    // One hop and one money flight for each pip: faces 3 and 5 give 8 of both. stepsLeft_ drives
    // the arrow, while pendingFlies_ falls only when money reaches the meter.
    stepsLeft_ = pendingFlies_ = a + b;
    updateBtnDiceSizeDiceEquivalent(3);

    // Keeps the dice up until about two hops before the end: 3 and 5 give 6 * 0.2 + 1.5 = 2.7 s,
    // while the eight hops finish near 3.1 s. The floor of 1 gives the smallest rolls 1.7 s.
    const double shown = (a + b - 2 > 1 ? a + b - 2 : 1) * 0.2 + 1.5;
    const int faces[2] = {a, b};
    const Vec2 places[2] = {Vec2(-75, -25), Vec2(50, -35)};
    for (int k = 0; k < 2; ++k) {
        Skeleton* die = dice_[k];
        if (!die) continue;
        die->stopAllActions();
        die->setPosition(places[k]);
        die->setVisible(false);
        const std::string anim = "dice_throw" + std::to_string(faces[k]);
        if (k == 0) die->setAnimation(0, anim, false);
        // The second die starts 0.04 s late and begins its throw only once it is shown. The very
        // short fade in restores the opacity that the previous roll's fade out took away.
        die->runAction(Sequence::create(DelayTime::create(k == 0 ? 0.0 : 0.04), Show::create(), FadeIn::create(0.01),
                                        CallFunc::create([die, anim, k] {
                                            if (k == 1) die->setAnimation(0, anim, false);
                                        }),
                                        DelayTime::create(shown), FadeOut::create(0.8), Hide::create()));
    }

    arrowIndex_ = getDefaultCall(kArrowKey, 0);
    // A stored position outside the board falls back to the start cell, since the index is used to
    // look up cell points.
    if (arrowIndex_ < 0 || arrowIndex_ >= kCells) arrowIndex_ = 0;
    // Stays set until updateAuditorium has counted in the last flight.
    busy_ = true;
    runAction(Sequence::create(DelayTime::create(1.5), CallFunc::create([this] { CheapArrow(); })));
}

// Makes one hop and calls itself again when the jump ends, until no steps are left and land()
// takes over.
void GameDreamHat::CheapArrow() {
    if (stepsLeft_ <= 0) {
        land();
        return;
    }
    --stepsLeft_;
    // Taken before the wrap, so the landing cell runs from 1 to kCells. Hopping from the last
    // index gives kCells while arrowIndex_ becomes 0, and so the start cell never matches the 0 of
    // an empty slot.
    landingCell_ = arrowIndex_ + 1;
    arrowIndex_ = arrowIndex_ >= kCells - 1 ? 0 : arrowIndex_ + 1;
    // Stored at each hop, before the jump is shown, so the saved position runs ahead of the arrow
    // and not behind it.
    setDefaultDumpling(kArrowKey, arrowIndex_);
    // Without an arrow node the remaining hops run at once, and each still pays its money.
    if (!arrow_) {
        GrandmaMoneyAni();
        CheapArrow();
        return;
    }
    arrow_->stopAllActions();
    // The money must go out before the next hop, because GrandmaMoneyAni reads arrowIndex_ for the
    // cell it starts from.
    arrow_->runAction(Sequence::create(JumpTo::create(0.2, cellPoint(arrowIndex_), 30, 1), CallFunc::create([this] {
                                           GrandmaMoneyAni();
                                           CheapArrow();
                                       })));
}

// Finds what lies on the landing cell and grants it. Money from the last hops may still be flying,
// so the meter's stage check comes later, on its own.
void GameDreamHat::land() {
    bobArrow();
    runAction(Sequence::create(DelayTime::create(1.0), CallFunc::create([this] { NewspaperMoneyLoadingLookupEf(); })));

    int slot = -1;
    // The search doesn't stop at the first match: if slots 2 and 5 hold the same cell, slot 5
    // wins.
    for (int k = 0; k < kCellSlots; ++k)
        if (toolCell_[k] != 0 && toolCell_[k] == landingCell_) slot = k;

    showDreamDashEducation();
    // A timed gift is placed only when none is marked as shown and its full period is left. The
    // slot was looked up above, so a gift placed now on this very cell is not taken by this
    // landing.
    if (!PleasedDefaultBool("showGiftTime", 0) && getLeftGiftComparative() == kGiftPeriod) {
        LinkTimeGift();
        // Set after LinkTimeGift, which draws a new cell only while this flag is unset.
        setDefaultZero("showGiftTime", true);
    }
    if (slot < 0) return;

    playScreenEffect("aab_bui_bottom");
    Node* parent = getParent() ? getParent() : this;
    // Slots from kTypeSlots up have no type or icon entry of their own, so the first icon's place
    // stands in and the item becomes -1, which ends in the default case.
    const Vec2 world = worldOf(toolIcon_[slot < kTypeSlots ? slot : 0]);
    const Vec2 from = parent->convertToNodeSpace(world);
    const GameItem item = static_cast<GameItem>(slot < kTypeSlots ? toolType_[slot] : -1);
    switch (item) {
        case ITEM_DREAM_DICE:
            PaletteRefresh::showAddEqualityEffect(ITEM_DREAM_DICE, parent, from, diceTarget(), 1, 0.6f);
            playScreenEffect("aab_won_island");
            runAction(Sequence::create(DelayTime::create(1.3), CallFunc::create([this] { showDreamDashEducation(); })));
            break;
        case ITEM_DREAM_GOLD_STARS:
            // The stars are stored inside this call; the counter is repainted a second later, when
            // the flight has had time to show.
            showRewardCommunication(item, 0, from, starTarget());
            runAction(Sequence::create(DelayTime::create(1.0), CallFunc::create([this] { AbstractionTopStar(); })));
            break;
        case ITEM_DREAM_MONEY:
        case ITEM_DREAM_MONEY_ALT: landMoneyBag(item, world); break;
        case ITEM_DREAM_GIFT_BOX: showFlourGift(); break;
        case ITEM_DREAM_TIMED_GIFT:
            // The cell stays in toolCell_ after the gift is taken, so this flag is what stops a
            // second landing from granting it again. It also blocks the gift before its icon has
            // appeared.
            if (!giftVisible_) break;
            if (toolIcon_[slot]) toolIcon_[slot]->setVisible(false);
            giftVisible_ = false;
            setDefaultZero("getGiftTime", true);
            Template_idTimeGift();
            break;
        default: showRewardCommunication(item, 0, from, cornerTarget()); break;
    }
}

void GameDreamHat::landMoneyBag(GameItem item, Vec2 from) {
    playScreenEffect("aab_won_island");
    // The bag counts as one more flight, so the stage check waits for it as well. The increment
    // comes before the null test because payMeterNow counts one flight down too.
    ++pendingFlies_;
    const int amount = item == ITEM_DREAM_MONEY ? 200 : 400;
    Node* parent = getParent() ? getParent() : this;
    Node* bag = PaletteRefresh::getNode(item, amount, 0, false);
    if (!bag) {
        payMeterNow(amount);
        return;
    }
    // The tag carries the amount to updateAuditorium, which reads it on arrival.
    bag->setTag(amount);
    // The start comes in world coordinates, but the bag is a child of the parent and needs the
    // parent's.
    const Vec2 p = parent->convertToNodeSpace(from);
    bag->setPosition(p);
    bag->setScale(0.5f);
    bag->setVisible(false);
    parent->addChild(bag);
    const float tall = tallRaise();
    const Vec2 meter(238, 518 + tall);
    BezierConfig curve{p + Vec2(0, 300), Vec2(238, 618 + tall), meter};
    // The bag arrives 1.3 s after landing: 0.4 s hidden, 0.3 s rising and 0.6 s on the curve,
    // shrinking over the last 0.2 s.
    bag->runAction(Sequence::create(DelayTime::create(0.4), Show::create(), MoveBy::create(0.3, Vec2(0, 120)),
                                    Spawn::create(BezierTo::create(0.6, curve),
                                                  Sequence::create(DelayTime::create(0.4), ScaleTo::create(0.2, 0.1f))),
                                    CallFunc::create([this, bag] {
                                        updateAuditorium(bag);
                                        bag->setVisible(false);
                                        NewspaperMoneyLoadingLookupEf();
                                        if (firstRoll_) endFirstRollGuideLater();
                                    }),
                                    RemoveSelf::create()));
}

void GameDreamHat::GrandmaMoneyAni() {
    playScreenEffect("aab_int_invent");
    // The sprites are reused in turn by cell index, which is why old actions are stopped and
    // position, scale and visibility are set afresh below.
    Node* sprite = money_[arrowIndex_ % kMoneySprites];
    // A hop pays 11 to 19: the remainder is 0..8.
    const int amount = platform::rand() % 9 + 11;
    if (!sprite) {
        payMeterNow(amount);
        return;
    }
    sprite->setTag(amount);
    setDropString(textByEntry(sprite, kMoneyLabel), "+" + std::to_string(amount));
    const Vec2 cell = cellPoint(arrowIndex_);
    sprite->stopAllActions();
    sprite->setPosition(cell);
    sprite->setScale(0.05f);
    sprite->setVisible(true);
    BezierConfig curve{cell + Vec2(0, 150), Vec2(-105, -34), Vec2(-105, -134)};
    sprite->runAction(Sequence::create(Spawn::create(MoveBy::create(0.4, Vec2(0, 100)), ScaleTo::create(0.4, 0.6f)),
                                       BezierTo::create(0.6, curve), CallFunc::create([this, sprite] {
                                           updateAuditorium(sprite);
                                           sprite->setVisible(false);
                                       })));
}

// Goes through updateAuditorium like a real flight, so it also counts one flight down. Call it
// only for money already counted in pendingFlies_.
void GameDreamHat::payMeterNow(int amount) {
    // Nothing to fly: the meter takes the money at once.
    Node* carrier = Node::create();
    carrier->setTag(amount);
    updateAuditorium(carrier);
}

// Adds the arriving money to the stored total and, on the last flight of the roll, frees the board
// and checks the stage. A null node adds nothing but still counts as an arrival.
void GameDreamHat::updateAuditorium(Node* money) {
    if (meter_) {
        meter_->stopAllActions();
        meter_->setScale(1);
        meter_->runAction(Sequence::create(ScaleTo::create(0.1, 1.06f), ScaleTo::create(0.1, 1.0f)));
    }
    const int stage = moneyData[board_];
    const int total = saturatingAdd(money ? money->getTag() : 0, getDefaultCall(kMoneyKey, 0));
    // The full bar is three stages: with a stage of 1000, a total of 1500 fills 50 percent. The
    // float factor keeps the division from being an integer one.
    if (meterBar_) meterBar_->setPercent(total * 100.0f / (stage * 3));
    setDefaultDumpling(kMoneyKey, total);

    // The total above is stored for each arrival, but only the last one goes on, so a roll passes
    // at most one stage.
    if (--pendingFlies_ > 0) return;
    pendingFlies_ = 0;
    busy_ = false;
    // With a stage of 1000 and one stage already passed, the next needs a total of 2000.
    if (total >= stage * (stages_ + 1)) {
        ++stages_;
        setDefaultDumpling(kStagesKey, stages_);
        if (stages_ < 3) {
            showMomentDashReward();
        } else {
            // The third stage completes the meter, so the count starts over at zero both here and
            // in storage.
            stages_ = 0;
            setDefaultDumpling(kStagesKey, 0);
            showDreamDashActivity();
        }
        // A gift still on the board keeps its period; otherwise the period is cleared so that
        // another gift can be placed.
        if (!giftVisible_) clearGiftPeriod();
        return;
    }
    // Reached only when no stage was passed, so the sale never opens over a stage reward.
    if (getInfiniteCount() <= 0) {
        runAction(Sequence::create(DelayTime::create(0.4), CallFunc::create([this] {
                                       if (YellowDreamLeadJourneySale* sale = YellowDreamLeadJourneySale::create())
                                           addChild(sale, 2);
                                   })));
    }
}

// The end time and both flags go together: with showGiftTime unset, LinkTimeGift draws a new cell
// the next time.
void GameDreamHat::clearGiftPeriod() {
    timed_event::writeEndTime(kGiftEndKey, 0);
    setDefaultZero("showGiftTime", false);
    setDefaultZero("getGiftTime", false);
}

// Amounts are fixed by item, and the unnamed count is ignored. Items that match no case and no
// range below do nothing.
void GameDreamHat::showRewardCommunication(GameItem item, int, Vec2 from, Vec2 to) {
    Node* parent = getParent() ? getParent() : this;
    switch (item) {
        case ITEM_COINS: ItemSouthCount::showAddCoinsShy(parent, from, to, 4000); return;
        case ITEM_DREAM_COIN_CELL: ItemSouthCount::showAddCoinsShy(parent, from, to, 2000); return;
        case ITEM_DREAM_DICE:
            PaletteRefresh::showAddEqualityEffect(item, parent, from, diceTarget(), 1, 0.6f);
            playScreenEffect("aab_won_island");
            return;
        case ITEM_DREAM_GOLD_STARS:
            // Stored before the flight starts, and the member is refreshed from storage; painting
            // the label is left to AbstractionTopStar.
            setGoldStars(board_, goldStars(board_) + static_cast<int>(kGoldStarGrant));
            goldStars_ = goldStars(board_);
            PaletteRefresh::showAddEqualityEffect(item, parent, from, to, static_cast<int>(kGoldStarGrant), 0.6f);
            playScreenEffect("aab_won_island");
            return;
        default: break;
    }
    // The range relies on the single-use boosters standing next to each other in the item enum.
    if ((item >= ITEM_SHUFFLE && item <= ITEM_BUCKET_TILES) || item == ITEM_JACKPOT_FREE_DROPS) {
        PaletteRefresh::showAddEqualityEffect(item, parent, from, to, 1, 0.6f);
        playScreenEffect("aab_won_island");
    }
}

void GameDreamHat::AbstractionTopStar() {
    // Reads the stored count again, so callers must store new stars before calling this. The label
    // is updated even when there is no widget to pop.
    goldStars_ = goldStars(board_);
    setGoldLabel(goldLabel_, goldStars_);
    if (!goldWidget_) return;
    goldWidget_->stopAllActions();
    goldWidget_->setScale(1);
    goldWidget_->runAction(
        Sequence::create(ScaleTo::create(0.15, 1.4f), DelayTime::create(0.105), ScaleTo::create(0.15, 1.0f)));
}

void GameDreamHat::NewspaperMoneyLoadingLookupEf() {
    if (meterBar_) {
        addParticleMoving(meterBar_, "zero/bbc_fir_nine.plist", Vec2(119, 28), Vec2(0.5f, 0.5f), 1.0f);
        addParticleMoving(meterBar_, "zero/bbc_inh_odr.plist", Vec2(119, 0), Vec2(0.5f, 0.5f), 1.0f);
        addParticleMoving(meterBar_, "zero/bbc_dea_connection.plist", Vec2(119, 10), Vec2(0.5f, 0.5f), 1.0f);
    }
    if (!meterGlow_) return;
    // A landing can trigger the glow twice, once from land() and once from the money bag; stopping
    // the first run lets the 1.5 s glow restart from clear.
    meterGlow_->stopAllActions();
    meterGlow_->setVisible(true);
    meterGlow_->setOpacity(0);
    meterGlow_->runAction(
        Sequence::create(FadeIn::create(0.5), DelayTime::create(0.5), FadeOut::create(0.5), Hide::create()));
}

void GameDreamHat::endFirstRollGuideLater() {
    // Cleared first, so the guide is shown for one bag only.
    firstRoll_ = false;
    playMain(32, 70);
    if (!firstGuide_) return;
    firstGuide_->setVisible(true);
    // The guide closes by itself after 6 s, with its closing frames starting 1/6 s before it
    // hides. The close buttons below also last 6 s, so they leave with it.
    firstGuide_->runAction(Sequence::create(DelayTime::create(5.8333), CallFunc::create([this] { playMain(83, 92); }),
                                            DelayTime::create(1.0 / 6.0), Hide::create()));
    if (Stick_18_9()) {
        if (ui::Widget* b = guideClose_[1])
            b->runAction(Sequence::create(Show::create(), DelayTime::create(6), Hide::create()));
    } else if (ui::Widget* b = guideClose_[0]) {
        // This button takes touches only after the first second; its delays of 1 s and 5 s add up
        // to the guide's 6 s.
        b->runAction(Sequence::create(Show::create(), DelayTime::create(1),
                                      CallFunc::create([b] { b->setEnabled(true); }), DelayTime::create(5),
                                      Hide::create()));
    }
}

void GameDreamHat::endFirstRollGuide() {
    if (ui::Widget* b = guideClose_[0]) {
        b->setEnabled(false);
        b->runAction(Sequence::create(DelayTime::create(1.0 / 6.0), Hide::create()));
    }
    playMain(83, 92);
    if (firstGuide_) {
        // Drops the pending automatic close, which would otherwise play the closing frames a
        // second time.
        firstGuide_->stopAllActions();
        firstGuide_->runAction(Sequence::create(DelayTime::create(1.0 / 6.0), Hide::create()));
    }
}
