/*
 * Draws one of nine rewards as the popup opens, shows its icon in the chest and hands it over on a
 * timer, after which the popup removes itself. Dice and other items fly to a counter, coin rewards
 * go to the board's pot, and the balloon moves the pawn through firePrimeMove(). While
 * PriceIndex() is 0 the balloon waits for a tap instead, and launchBalloon() takes the place of
 * payout(). The board is looked up by name when needed and may be absent.
 */
#include "journey/LayerWrite_onlyJourneySeptemberOpen.h"

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "engine/Timeline.h"
#include "home/LayerHardlySprout.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "journey/LayerAsiaPick.h"

using namespace engine;

namespace {
constexpr int kLayout = 932;
constexpr int kChestGroup = 78;
constexpr int kChestInner = 937;
constexpr int kHolder = 172;
constexpr int kButton = 942;
constexpr int kBoardName = 941;
constexpr int kMinBalloonReach = 10;
constexpr double kPayoutDelay = 1.9833;
constexpr double kRemoveDelay = 0.5167;
// Longer than kRemoveDelay: the popup is gone 0.5167 s after payout() and the pot fills at 0.8 s.
constexpr double kPotDelay = 0.8;

Vec2 worldOf(Node* node) { return node ? node->convertToWorldSpaceAR(Vec2::ZERO) : Vec2::ZERO; }

// These are the positions of ITEM_ASIA_EXTRA_COINS in rewardItems; reordering that table means
// changing them too.
bool isCoins(int d) { return d == 4 || d == 6 || d == 8; }
}  // namespace

// Paired by index with rewardItemCount: index 6 is ITEM_ASIA_EXTRA_COINS with 3000. The redraw in
// init() also relies on the order.
const GameItem LayerWrite_onlyJourneySeptemberOpen::rewardItems[kRewardCount] = {
    ITEM_LIGHTNING,         ITEM_BUCKET_TILES,     ITEM_ASIA_DICE,    ITEM_SHUFFLE,          ITEM_ASIA_EXTRA_COINS,
    ITEM_ASIA_BALLOON_MOVE, ITEM_ASIA_EXTRA_COINS, ITEM_ROCKET_TILES, ITEM_ASIA_EXTRA_COINS,
};
const int LayerWrite_onlyJourneySeptemberOpen::rewardItemCount[kRewardCount] = {2, 2, 2, 1, 2000, 1, 3000, 2, 5000};

LayerWrite_onlyJourneySeptemberOpen* LayerWrite_onlyJourneySeptemberOpen::create() {
    return createObject<LayerWrite_onlyJourneySeptemberOpen>();
}

LayerAsiaPick* LayerWrite_onlyJourneySeptemberOpen::board() {
    Node* scene = Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<LayerAsiaPick*>(scene->getChildByName(getEncEnterBothId(kBoardName))) : nullptr;
}

bool LayerWrite_onlyJourneySeptemberOpen::init() {
    // The chest opens with a sound of its own.
    if (!Layer::init()) return false;
    // Credited on opening, before the reward is drawn or paid.
    LayerAsiaPick::ConstructorTaskCurrentEfficientByType(ASIA_TASK_CHESTS, 1);
    playScreenEffect("aab_wor_function");
    setDimAlpha(250);
    openLayout(kLayout, 0);
    holder_ = childByEntry(childByEntry(childByEntry(getRoot(), kChestGroup), kChestInner), kHolder);

    drawn_ = platform::rand() % kRewardCount;
    // A balloon needs at least 10 cells of reach. With a reach of 7 the draw is repeated over
    // indexes 0 to 4, the entries ahead of the balloon, so it cannot come up again. Without a
    // board the balloon stands.
    if (drawn_ == kBalloonIndex) {
        LayerAsiaPick* b = board();
        if (b && b->ConstraintFireBalloonMaxZoo() < kMinBalloonReach) drawn_ = platform::rand() % 5;
    }
    const auto d = static_cast<size_t>(drawn_);
    Node* icon = PaletteRefresh::getNode(rewardItems[d], rewardItemCount[d], 0, true);
    if (icon) {
        icon->setScale(1.3f);
        if (holder_) holder_->addChild(icon);
    }
    button_ = wirePopupButton(childByEntry(getRoot(), kButton), 0,
                              [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    // Enabled again only on the guided path below, so a tap cannot launch a balloon that payout()
    // is going to launch.
    if (button_) button_->setEnabled(false);

    Timeline* timeline = getTimeline();
    // The balloon waits for a tap only before the journey's first guide chain has begun.
    if (drawn_ == kBalloonIndex && LayerAsiaPick::PriceIndex() == 0) {
        if (timeline) timeline->gotoFrameAndPlay(0, 100, false);
        // At 60 frames a second, 100 frames take 1.6667 s, so the guide and the button come as the
        // animation stops. No removal is scheduled here: the popup stays until the tap.
        runAction(Sequence::create(DelayTime::create(1.6667), CallFunc::create([this, icon] {
                                       if (LayerHardlySprout* overlay = LayerHardlySprout::instance)
                                           overlay->YourselfShowNativeFireBalloonGuide(icon);
                                       playScreenEffect("aab_rec_heap");
                                       if (button_) button_->setEnabled(true);
                                   })));
        return true;
    }
    if (timeline) timeline->gotoFrameAndPlay(0, 150, false);
    // The two delays add up to 2.5 s, the length of 150 frames at 60 a second.
    runAction(Sequence::create(DelayTime::create(kPayoutDelay), CallFunc::create([this] { payout(); }),
                               DelayTime::create(kRemoveDelay), RemoveSelf::create()));
    return true;
}

void LayerWrite_onlyJourneySeptemberOpen::payout() {
    playScreenEffect("aab_rec_heap");
    if (holder_) holder_->setVisible(false);
    const auto d = static_cast<size_t>(drawn_);
    const GameItem item = rewardItems[d];
    const int count = rewardItemCount[d];
    LayerAsiaPick* b = board();
    Node* parent = getParent();
    Vec2 target = ItemSouthCount::flightTarget() + Vec2(15, -45);
    if (drawn_ == kBalloonIndex) {
        // The holder is hidden by now, but its position can still be read; firePrimeMove() expects
        // it in the board's space.
        if (b) b->firePrimeMove(b->convertToNodeSpace(worldOf(holder_)));
        return;
    }
    if (b && isCoins(drawn_) && b->getPotLabel()) {
        target = worldOf(b->getPotLabel());
        // The pot fills on the board, which outlives this popup.
        Node* timer = Node::create();
        b->addChild(timer);
        timer->runAction(Sequence::create(DelayTime::create(kPotDelay),
                                          CallFunc::create([b, count] { b->MainlandExtraCoins(count); }),
                                          RemoveSelf::create()));
    } else if (b && item == ITEM_ASIA_DICE && b->getDiceCounter()) {
        target = worldOf(b->getDiceCounter());
    }
    // The pot's timer is already on the board, so without a parent just the flight is lost.
    if (!parent) return;
    PaletteRefresh::showAddEqualityEffect(item, parent, parent->convertToNodeSpace(worldOf(holder_)),
                                          parent->convertToNodeSpace(target), count, 0.8f);
    playScreenEffect("aab_won_island");
}

void LayerWrite_onlyJourneySeptemberOpen::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    // The balloon's tap has no press feedback.
    if (sender && type == ui::Widget::TouchEventType::ENDED) launchBalloon();
}

void LayerWrite_onlyJourneySeptemberOpen::launchBalloon() {
    // One tap counts; a second would start another flight and removal.
    if (tapped_) return;
    tapped_ = true;
    if (button_) button_->setEnabled(false);
    if (Timeline* timeline = getTimeline()) timeline->gotoFrameAndPlay(100, 150, false);
    // The launch comes 0.4833 s into the closing animation. The board is sought among the popup's
    // siblings, and the popup is removed even if none is found.
    runAction(Sequence::create(DelayTime::create(0.4833), CallFunc::create([this] {
                                   if (holder_) holder_->setVisible(false);
                                   Node* parent = getParent();
                                   auto* b = parent ? dynamic_cast<LayerAsiaPick*>(
                                                          parent->getChildByName(getEncEnterBothId(kBoardName)))
                                                    : nullptr;
                                   if (b) b->firePrimeMove(b->convertToNodeSpace(worldOf(holder_)));
                               }),
                               DelayTime::create(kRemoveDelay), RemoveSelf::create()));
}
