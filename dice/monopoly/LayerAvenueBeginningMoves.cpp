// The monopoly roll: the dice throw, the hop machine, the squares' effects, the
// travel of square 6 and the random reward of squares 3 and 14.
#include <cstdio>
#include <string>

#include "core/EffectHelpers.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "dice/monopoly/TombReward3GiftLoad.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/GameItem.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {
// The numbers below are ids for layouts and their parts. kRandTitleText is the first of three
// consecutive text ids, while kTravelSquare and kTravelSteps are rules of the game.
constexpr int kHopCashEntry = 2005;
constexpr int kHopCashGroup = 78;
constexpr int kStartEffect = 2008;
constexpr int kTravelEffect = 2010;
constexpr int kRandRewardLayout = 2012;
constexpr int kRandContent = 597;
constexpr int kRandPanel = 7;
constexpr int kRandTitle = 276;
constexpr int kRandAmount = 145;
constexpr int kRandPictures[3] = {2021, 2022, 1651};
constexpr int kRandFlyGroup = 172;
constexpr int kRandTitleText = 306;
constexpr int kTravelSquare = 6;
constexpr int kTravelSteps = 12;
// Shown text only. The order has to match kRandPictures, the flight targets and the cases of
// grantRandReward, where the real amounts are written again: 8000 cash, one die, 5000 coins.
const char* const kRandAmounts[3] = {"8000", "+1", "+5000"};

// Converts a height given for the normal screen: 717.35 becomes 797.35 on a tall one and stays as
// it is otherwise.
float tallY(float y) { return Stick_18_9() ? y + 80.0f : y; }
// The flights end at the top bar, which a tall screen raises by 160 (the squares
// by 80 only).
Vec2 flightEnd() { return Vec2(55, Stick_18_9() ? 1380.0f : 1220.0f); }

// One row for a square with a flying reward. x and y are the start point on a normal screen, and
// tallY is applied when the row is used. amount counts for coins only, because flyItem grants
// exactly one item.
struct Landing {
    int square;
    int item;  // -1: coins
    int amount;
    float x, y;
};
// The squares that fly an item or coins to the top bar.
const Landing kFlights[] = {
    {1, ITEM_LIGHTNING, 1, 319.23f, 474.14f}, {9, -1, 1000, 275.33f, 717.35f},
    {11, ITEM_SHUFFLE, 1, 359.72f, 763.68f},  {17, -1, 1500, 584, 650},
    {21, ITEM_ROCKET, 1, 501.25f, 530.42f},   {23, -1, 1500, 406, 468},
};
}  // namespace

// Spends one die, shows the throw and sets the number of hops. The first hop starts from the
// second die's action sequence, and from there userScoreLoginNewPos and hopEnd call each other
// until land() ends the move. moving_ stays true throughout and blocks both another roll and a
// purchase.
void LayerAvenueBeginning::roll() {
    // A board being closed spends no die on a move it would cut at once.
    if (moving_ || closing_ || HometownCount() <= 0) return;
    moving_ = true;
    OnlyDiceCount(-1);
    updateDiceEight(-1);
    playScreenEffect("aab_sho_arrow");
    updateBuildBenefitBoard(kBoardDisappear);

    // The button is only pressed and darkened here. It stays disabled until land() enables it
    // again, although its idle animation is already back after about 0.7 seconds (0.1 + 0.1 +
    // 0.5).
    if (rollButton_) {
        if (rollTimeline_) rollTimeline_->gotoFrameAndPause(25);
        rollButton_->setEnabled(false);
        rollButton_->setColor(Color3B(160, 160, 160));
        rollButton_->setScale(1);
        rollButton_->runAction(Sequence::create(
            ScaleTo::create(0.1, 0.8f), CallFunc::create([this] { rollButton_->setColor(Color3B::WHITE); }),
            ScaleTo::create(0.1, 1.0f), CallFunc::create([this] {
                if (Node* badge = diceLabel_ ? diceLabel_->getParent() : nullptr) {
                    badge->setScale(1.5f);
                    badge->runAction(Sequence::create(ScaleTo::create(0.18, 1.9f), DelayTime::create(0.02),
                                                      ScaleTo::create(0.18, 1.5f)));
                }
                if (rollButton_->isVisible()) {
                    if (Node* word = rollLabel_ ? rollLabel_->getParent() : nullptr) {
                        word->setScale(1);
                        word->runAction(
                            Sequence::create(ScaleTo::create(0.18, 1.22f), ScaleTo::create(0.2, 0.1f), Hide::create()));
                    }
                }
                addParticleMoving(rollButton_, "zero/bbc_far_canon.plist", Vec2(244.36f, 16.07f), Vec2(0.5f, 0.5f),
                                  1.5f);
                addParticleMoving(rollButton_, "zero/bbc_pai_journalist.plist", Vec2(244.36f, 16.07f), Vec2(0.5f, 0.5f),
                                  1.7f);
            }),
            DelayTime::create(0.5), CallFunc::create([this] {
                if (rollTimeline_) rollTimeline_->gotoFrameAndPlay(155, 430, true);
            })));
    }

    // Both dice are drawn separately from 1 to 6, so sums near 7 are more frequent than 2 or 12. A
    // 3 and a 5 give 8 hops. The animation names use the same two values, which keeps the picture
    // and the move in step.
    const int r1 = platform::rand() % 6 + 1;
    const int r2 = platform::rand() % 6 + 1;
    stepsLeft_ = r1 + r2;
    // Four more draws scatter the dice a little. The first die lands left of the centre and the
    // second right of it: a draw of 30 leaves 5 after the modulo, which puts the first at x -45
    // and the second at 60.
    const int a = platform::rand(), b = platform::rand(), c = platform::rand(), d = platform::rand();
    char name1[24], name2[24];
    std::snprintf(name1, sizeof name1, "dice_throw%d", r1);
    std::snprintf(name2, sizeof name2, "dice_throw%d", r2);
    if (dice_[0]) dice_[0]->setPosition(Vec2(static_cast<float>(-(a % 25) - 40), static_cast<float>(b % 25 - 15)));
    if (dice_[1]) dice_[1]->setPosition(Vec2(static_cast<float>(c % 25 + 55), static_cast<float>(d % 25 - 15)));
    if (dice_[0]) dice_[0]->setAnimation(0, name1, false);
    for (Skeleton* die : dice_) {
        if (!die) continue;
        // Ends what is left of the previous throw's fading, which would otherwise hide the new
        // dice halfway. It cannot cut off a first hop still waiting on the second die, because
        // moving_ lets no new throw begin before that move has landed.
        die->stopAllActions();
        die->setVisible(false);
    }
    // The previous throw ended with a fade to zero opacity, so Show alone would leave the die
    // invisible. The very short FadeIn restores it.
    if (dice_[0])
        dice_[0]->runAction(Sequence::create(Show::create(), FadeIn::create(0.01), DelayTime::create(2.3),
                                             FadeOut::create(0.5), Hide::create()));
    // The second die starts the move; without it the board still moves.
    Node* mover = dice_[1] ? static_cast<Node*>(dice_[1]) : this;
    Skeleton* die2 = dice_[1];
    const std::string anim2 = name2;
    // The first hop comes after 1.35 seconds (0.04 + 0.01 + 1.3), once the throw has played. The
    // dice stay for another second while the pawn is already moving, so the end of this sequence
    // is not the end of the move.
    mover->runAction(Sequence::create(DelayTime::create(0.04), CallFunc::create([die2] {
                                          if (die2) die2->setVisible(true);
                                      }),
                                      FadeIn::create(0.01), CallFunc::create([die2, anim2] {
                                          if (die2) die2->setAnimation(0, anim2, false);
                                      }),
                                      DelayTime::create(1.3), CallFunc::create([this] { userScoreLoginNewPos(); }),
                                      DelayTime::create(1), FadeOut::create(0.5), CallFunc::create([die2] {
                                          if (die2) die2->setVisible(false);
                                      })));
}

// Gives null for a missing square, which the callers test before they attach anything.
Node* LayerAvenueBeginning::squareParent(int k) const {
    Node* square = getSquare(k);
    return square ? square->getParent() : nullptr;
}

// One step of the hop machine: it starts a single hop while steps are left, and otherwise settles
// what the final square does. hopEnd calls it again after storing the new square, so the stored
// position is the starting point each time.
void LayerAvenueBeginning::userScoreLoginNewPos() {
    // A board being closed makes no further hop: the rest of the move is lost.
    if (closing_) return;
    const int pos = userDigest();
    if (stepsLeft_ >= 1) {
        // The modulo leads from the last square back to square 0.
        const int next = (pos + 1) % kSquares;
        // Puts the pawn exactly on its square before the jump. hopEnd may have moved it to another
        // parent, where the old coordinates no longer fit.
        if (pawn_ && squares_[pos]) pawn_->setPosition(squares_[pos]->getPosition());
        if (pawnTimeline_) pawnTimeline_->gotoFrameAndPause(0);
        playScreenEffect("aab_int_invent");
        // Counted down before the jump, so after the last hop the next call finds 0 and goes on to
        // the ending below.
        --stepsLeft_;
        const Vec2 target = squares_[next] ? squares_[next]->getPosition() : Vec2::ZERO;
        if (pawn_) {
            pawn_->runAction(Sequence::create(JumpTo::create(0.23, target, 25, 1),
                                              CallFunc::create([this, next] { hopEnd(next); })));
        } else {
            hopEnd(next);
        }
        return;
    }
    // Applies only when the move ends here; a pawn passing through hops on as usual. moving_ stays
    // true, so the travel is part of the same move and land() follows after its extra hops.
    if (pos == kTravelSquare) {
        showTravelAnimation();
        return;
    }
    land();
}

// Finishes one hop. The pawn is moved to its new parent first, then the position is stored, then
// the next hop is started, and the cash for this hop is shown and paid last.
void LayerAvenueBeginning::hopEnd(int next) {
    // The hop in flight when the board was closed is not stored: the pawn stays on
    // the last square stored.
    if (closing_) return;
    Node* parent = squareParent(next);
    if (pawn_ && parent && pawn_->getParent() != parent) {
        // Removal drops the old parent's reference, and without the retain the pawn could be freed
        // before addChild takes it. Passing false keeps its actions, among them the sequence this
        // callback is running in and the pawn's timeline.
        pawn_->retain();
        pawn_->removeFromParentAndCleanup(false);
        parent->addChild(pawn_);
        pawn_->release();
    }
    // Must come before the next call, which reads the position anew. In the other order the pawn
    // would hop from the old square again.
    setDefaultDumpling(kUserPosKey, next);
    userScoreLoginNewPos();

    // Gives 185 to 214 for each hop: a draw of 47 leaves 17 after the modulo, so the hop pays 202.
    // A move of 8 hops therefore brings between 1480 and 1712.
    const int cash = platform::rand() % 30 + 185;
    // Only the floating label depends on the square and its parent. The cash below is paid without
    // them too.
    if (parent && squares_[next]) {
        Node* pop = Layouts::createNode(getEncEnterBothId(kHopCashEntry));
        pop->setPosition(squares_[next]->getPosition() + Vec2(0, 25));
        parent->addChild(pop);
        Timeline* t = Layouts::createTimeline(getEncEnterBothId(kHopCashEntry));
        pop->runAction(t);
        t->gotoFrameAndPlay(0, 60, false);
        if (ui::Text* label = textChild(childByEntry(pop, kHopCashGroup)))
            setDropString(label, "+" + std::to_string(cash));
        pop->runAction(Sequence::create(DelayTime::create(1), RemoveSelf::create()));
    }
    TraceCashCount(cash);
}

// Ends the move: the controls are released and the pawn's idle loop resumes before the square
// takes effect.
void LayerAvenueBeginning::land() {
    moving_ = false;
    if (rollButton_) rollButton_->setEnabled(true);
    if (pawnTimeline_) pawnTimeline_->gotoFrameAndPlay(0, 80, true);
    const int square = userDigest();
    landingEffect(square);
    // Squares 3 and 14 open the random reward, whose sequence refreshes the board when it closes.
    // The others refresh at once, after landingEffect, so that cash from square 0 already counts
    // in the price colour.
    if (square != 3 && square != 14) afterLandingRefresh();
}

// Brings back the sale panel that roll() sent away, with the price judged against the cash of this
// moment.
void LayerAvenueBeginning::afterLandingRefresh() {
    updateBuildBenefitBoard(kBoardAppear);
    GameRightBottom();
}

// The flight is drawn in the board's parent. With no parent there is nothing to draw in, and the
// item is counted directly instead.
void LayerAvenueBeginning::flyItem(int item, Vec2 from) {
    playScreenEffect("aab_won_island");
    if (Node* home = getParent())
        PaletteRefresh::showAddEqualityEffect(static_cast<GameItem>(item), home, from, flightEnd(), 1, 0.6f);
    else
        PaletteRefresh::BestsellerCount(static_cast<GameItem>(item), 1);
}

void LayerAvenueBeginning::flyCoins(int amount, Vec2 from) {
    ItemSouthCount::showAddCoinsShy(getParent(), from, flightEnd(), amount);
}

// The table is searched first and a match returns, so a square listed there does not reach the
// switch. Squares found in neither have no effect.
void LayerAvenueBeginning::landingEffect(int square) {
    for (const Landing& l : kFlights) {
        if (l.square != square) continue;
        const Vec2 from(l.x, tallY(l.y));
        if (l.item < 0)
            flyCoins(l.amount, from);
        else
            flyItem(l.item, from);
        return;
    }
    switch (square) {
        // The 3000 is paid only for ending a move on square 0, since this method is called from
        // land() alone. The start effect needs the square's parent, the payment does not.
        case 0:
            if (Node* parent = squareParent(0))
                WinterTimelineEffect(parent, getEncEnterBothId(kStartEffect), squares_[0]->getPosition(), 75);
            TraceCashCount(3000);
            break;
        case 3:
        case 14: ImplementRandReward(); break;
        case 12:
            if (TombReward3GiftLoad* gift = TombReward3GiftLoad::create()) addChild(gift, 1);
            break;
        default: break;
    }
}

// Plays the travel effect and, after about 2.2 seconds (1.5667 + 0.6167), feeds twelve more steps
// into the same hop machine. From square 6 the pawn ends on 18, earning the usual cash on each hop
// along the way.
void LayerAvenueBeginning::showTravelAnimation() {
    Node* effect = Layouts::createNode(getEncEnterBothId(kTravelEffect));
    effect->setPosition(Vec2(360, Stick_18_9() ? 720 : 640));
    addChild(effect, 1);
    Timeline* t = Layouts::createTimeline(getEncEnterBothId(kTravelEffect));
    effect->runAction(t);
    t->gotoFrameAndPlay(0, 131, false);
    playScreenEffect("aab_hon_refuse");
    effect->runAction(Sequence::create(DelayTime::create(1.5667),
                                       CallFunc::create([] { playScreenEffect("aab_nat_where"); }),
                                       DelayTime::create(0.6167), CallFunc::create([this] {
                                           stepsLeft_ = kTravelSteps;
                                           userScoreLoginNewPos();
                                       }),
                                       RemoveSelf::create()));
}

// Shows one of three rewards and pays it when its picture has finished flying. The popup runs by
// itself without a button: 1 second of display, 0.8 of flight, the grant, then 0.8667 until it
// closes.
void LayerAvenueBeginning::ImplementRandReward() {
    Node* popup = Layouts::createNode(getEncEnterBothId(kRandRewardLayout));
    if (Stick_18_9()) popup->setPositionY(popup->getPositionY() + 80.0f);
    addChild(popup, 5, kRandRewardName);
    if (Node* dim = childByEntry(popup, kPopupDimHolder)) {
        const Size s = dim->getContentSize();
        dim->addChild(LayerColor::create(Color4B(0, 0, 0, 200), s.width, s.height), -1);
    }
    Timeline* t = Layouts::createTimeline(getEncEnterBothId(kRandRewardLayout));
    popup->runAction(t);
    t->gotoFrameAndPlay(0, 40, false);
    playScreenEffect("aab_nur_chain");

    // This single draw steers everything that follows. With 1, the title is text 307, the amount
    // reads +1, the second picture and Image2 are visible, and grantRandReward adds one die.
    const int k = platform::rand() % 3;
    Node* panel = childByEntry(childByEntry(popup, kRandContent), kRandPanel);
    if (ui::Text* title = textByEntry(panel, kRandTitle)) setDropString(title, kRandTitleText + k);
    if (ui::Text* amount = textByEntry(panel, kRandAmount)) setDropString(amount, kRandAmounts[k]);
    for (int i = 0; i < 3; ++i) {
        if (Node* picture = childByEntry(panel, kRandPictures[i])) picture->setVisible(i == k);
    }
    if (k == 2) {
        if (ui::Text* extra = textChild(childByEntry(panel, kRandPictures[2]))) setDropString(extra, "+5000");
    }
    Node* flying = childByEntry(panel, kRandFlyGroup);
    // These are positions inside the flying group's parent, not on the screen, which is why they
    // differ from flightEnd().
    const Vec2 targets[3] = {Vec2(-67, tallY(475)), Vec2(213.42f, Stick_18_9() ? -580 : -500),
                             Vec2(186, tallY(590.04f))};
    // Without the flying group the reward is still granted and the board refreshed.
    Node* runner = flying ? flying : popup;
    if (flying) {
        flying->setVisible(false);
        const char* images[3] = {"Image1", "Image2", "Image3"};
        for (int i = 0; i < 3; ++i) {
            if (Node* image = flying->getChildByName(images[i])) image->setVisible(i == k);
        }
    }
    // The fallback delay lasts as long as the flight, so the later steps keep their times. The
    // cast is needed because the two branches have different action types and the conditional
    // needs a common base.
    runner->runAction(
        Sequence::create(DelayTime::create(1), CallFunc::create([flying] {
                             if (flying) flying->setVisible(true);
                             playScreenEffect("aab_inn_interoperability");
                         }),
                         flying ? static_cast<FiniteTimeAction*>(
                                      Spawn::create(MoveTo::create(0.8, targets[k]), ScaleTo::create(0.8, 0.5f)))
                                : DelayTime::create(0.8),
                         CallFunc::create([flying] {
                             if (flying) flying->setVisible(false);
                         }),
                         CallFunc::create([this, k] { grantRandReward(k); }), DelayTime::create(0.5),
                         CallFunc::create([t] { t->gotoFrameAndPlay(182, 204, false); }), DelayTime::create(0.3667),
                         CallFunc::create([this, popup] {
                             // The popup is removed through an action of its own and not directly,
                             // because this callback runs in a sequence belonging to the popup or
                             // to a child of it. The node should not vanish while that sequence is
                             // still being stepped.
                             afterLandingRefresh();
                             popup->runAction(RemoveSelf::create());
                         })));
}

// k is the index drawn in ImplementRandReward, so the default case stands for 2.
void LayerAvenueBeginning::grantRandReward(int k) {
    playScreenEffect("aab_doo_web");
    switch (k) {
        case 0:
            TraceCashCount(8000);
            // New cash can make the next building affordable, so the price colour and sparkle are
            // refreshed right away instead of waiting for the popup to close.
            afterLandingRefresh();
            break;
        case 1:
            OnlyDiceCount(1);
            updateDiceEight(-1);
            break;
        default: changeDecideCoinCount(5000); break;
    }
}

// Lets an item's icon fly from a square to a fixed point. The item is counted only when the flight
// ends, one second after the start, and only for ITEM_LIGHTNING and ITEM_ROCKET; for other items
// this is display alone. Without the square, its parent or the icon, it returns before any flight
// or count.
void LayerAvenueBeginning::showPosBlackboard(GameItem item, int square) {
    Node* at = getSquare(square);
    Node* icon = PaletteRefresh::getNode(item, 1, 0, false);
    if (!at || !at->getParent() || !icon) return;
    icon->setPosition(at->getPosition());
    icon->setScale(1.5f);
    at->getParent()->addChild(icon);
    icon->runAction(
        Sequence::create(DelayTime::create(0.2), CallFunc::create([] { playScreenEffect("aab_inn_interoperability"); }),
                         Spawn::create(MoveTo::create(0.8, Vec2(136, tallY(1019))), ScaleTo::create(0.8, 0.7f)),
                         Hide::create(), CallFunc::create([item] {
                             playScreenEffect("aab_doo_web");
                             if (item == ITEM_LIGHTNING || item == ITEM_ROCKET)
                                 PaletteRefresh::BestsellerCount(item, 1);
                         }),
                         RemoveSelf::create()));
}
