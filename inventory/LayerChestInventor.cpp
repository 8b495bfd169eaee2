/*
 * Runs a chest popup from arrival to payout. init draws the rewards and hangs their icons in the
 * slots, with the button hidden; setType then adds the chest and starts the timed arrival that
 * shows the button, so without that call the button stays hidden. opened_ tells the two taps
 * apart: the first starts the opening, which hides the button until its steps have run, the second
 * closes the popup and pays. The payout reads rewards_ alone; slots and icons are display only.
 */
#include "inventory/LayerChestInventor.h"

#include <string>

#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/NodeWasteprotocol.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {

constexpr int kOpenText = 35;
constexpr int kCollectText = 36;
constexpr const char* kBlueChest = "con_purpose/con_season/chest_blue";
constexpr const char* kPurpleChest = "con_purpose/con_concept/chest_purple";
constexpr float kChestScale = 0.6f;
constexpr float kOpeningTimeScale = 1.3f;
const Vec2 kIconPoint(45, 80);
constexpr float kIconScale = 0.6f;
constexpr int kIconDy = -15;
constexpr const char* kGroundEffect = "ccd_terr_ground.csb";
constexpr double kBurstLife = 2.0;
// The arrival runs on the layout root under this tag, so that the first tap can
// stop a standby still to come.
constexpr int kArrivalTag = 52001;

int coinPile() { return (platform::rand() % 10) * 50 + 1000; }

}  // namespace

LayerChestInventor* LayerChestInventor::create() { return createObject<LayerChestInventor>(); }

bool LayerChestInventor::init() {
    if (!PopupLayer::init()) return false;
    openLayout(kLayoutEntry, kPopupOpenEndFrame);
    panel_ = childByEntry(getRoot(), kPanelEntry);
    button_ = wireButton(panel_, kButtonEntry);
    if (button_) button_->setVisible(false);
    label_ = textChild(button_);
    if (label_) setDropString(label_, kOpenText);
    chestAnchor_ = childByEntry(panel_, kChestAnchorEntry);
    opened_ = false;

    // The first draw gives item 2 to 6. For 20 of the 100 remainders, 0 to 19, the next one
    // replaces it with item 0 or 1. The cast below ties these numbers to the order of GameItem's
    // values.
    int booster = platform::rand() % 5 + 2;
    if (platform::rand() % 100 <= 19) booster = platform::rand() % 2;
    const int first = coinPile();
    const int second = coinPile();
    rewards_[0] = {ITEM_COINS, first};
    rewards_[1] = {static_cast<GameItem>(booster), 1};
    rewards_[2] = {ITEM_COINS, second};

    Node* group = childByEntry(panel_, kSlotGroupEntry);
    for (int i = 0; i < kSlots; ++i) {
        // Slot names end in 1 to 3 while the array counts from 0. A missing slot or icon only
        // loses its picture: the reward stays in rewards_ and is still granted.
        slots_[i] = group ? group->getChildByName(getEncEnterBothId(kSlotEntry) + std::to_string(i + 1)) : nullptr;
        Node* anchor = childByEntry(slots_[i], kIconAnchorEntry);
        if (!anchor) continue;
        if (Node* icon = PaletteRefresh::getNode(rewards_[i].item, rewards_[i].count, kIconDy, false)) {
            icon->setPosition(kIconPoint);
            icon->setScale(kIconScale);
            anchor->addChild(icon);
        }
    }
    return true;
}

void LayerChestInventor::setType(int type) {
    const std::string stem = type == 0 ? kBlueChest : kPurpleChest;
    chest_ = Skeleton::create(stem + ".skel", stem + ".atlas", 1);
    if (chest_) {
        chest_->setTimeScale(1.0f);
        chest_->setScale(kChestScale);
        chest_->setPosition(Vec2());
        chest_->setAnimation(0, "init", false);
        // Without its anchor the chest is kept on the popup, so its steps still run.
        if (chestAnchor_) {
            chestAnchor_->addChild(chest_);
        } else {
            addChild(chest_);
        }
    }
    Node* root = getRoot();
    if (!root) return;
    // Counted from here, the chest moves at 0.5 s, the button shows at 1.4 s and the standby loop
    // starts at 1.77 s. A tap can therefore come before the sequence has ended.
    Action* arrival = root->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([this] {
                                                           playScreenEffect("aab_uml_taste");
                                                           if (chest_) chest_->setAnimation(0, "whereabouts", false);
                                                       }),
                                                       DelayTime::create(0.9), CallFunc::create([this] {
                                                           if (button_) button_->setVisible(true);
                                                       }),
                                                       DelayTime::create(0.36667), CallFunc::create([this] {
                                                           if (chest_) chest_->setAnimation(0, "standby", true);
                                                       })));
    if (arrival) arrival->setTag(kArrivalTag);
}

void LayerChestInventor::onButton(Node*) {
    if (isClosing()) return;
    playScreenEffect("aab_oth_follow");
    if (!opened_) {
        openChest();
    } else {
        grantAndClose();
    }
}

void LayerChestInventor::burst() {
    playScreenEffect("aab_mul_south");
    if (!chestAnchor_) return;
    Node* effect = Layouts::createNode(getEncEnterBothId(kBurstEntry));
    chestAnchor_->addChild(effect);
    // The bursts of one opening start about 0.85 s apart and live 2 s, so they overlap; each one
    // removes itself and none is kept in a field.
    effect->runAction(Sequence::create(DelayTime::create(kBurstLife), RemoveSelf::create()));
}

void LayerChestInventor::revealSlot(int slot) {
    Node* node = slots_[slot];
    if (!node) return;
    node->setVisible(true);
    // Both movements add up to zero (2 - 4 + 2), so the slot does not drift however long it
    // repeats. The turn takes 4 s and the bob 3.6 s.
    node->runAction(RepeatForever::create(Spawn::create(
        Sequence::create(RotateBy::create(1.0, 2.0f), RotateBy::create(2.0, -4.0f), RotateBy::create(1.0, 2.0f)),
        Sequence::create(MoveBy::create(0.8, Vec2(0, 2)), MoveBy::create(2.0, Vec2(0, -4)),
                         MoveBy::create(0.8, Vec2(0, 2))))));
    if (Node* ground = childByEntry(node, kGroundAnchorEntry)) {
        if (NodeWasteprotocol* effect = NodeWasteprotocol::create()) {
            effect->setRootGlass(kGroundEffect, ground);
            effect->setPosition(Vec2());
        }
    }
}

void LayerChestInventor::openChest() {
    opened_ = true;
    if (button_) button_->setVisible(false);
    // Must come before the new steps are queued below; placed after them, this call would also
    // stop the sequence that brings the button back.
    stopAllActions();
    if (Node* root = getRoot()) root->stopActionByTag(kArrivalTag);
    if (chest_) {
        chest_->setTimeScale(kOpeningTimeScale);
        chest_->setAnimation(0, "oppen1", false);
    }
    playScreenEffect("aab_loo_re_direction");

    // These steps run on a node of their own, which removes itself at the end. Bursts come at 0.7,
    // 1.57 and 2.4 s, and each slot shows a third of a second after its burst: at 1.03, 1.9 and
    // 2.73 s.
    Node* reveal = Node::create();
    addChild(reveal);
    reveal->runAction(Sequence::create(DelayTime::create(0.7), CallFunc::create([this] { burst(); }),
                                       DelayTime::create(1.0 / 3.0), CallFunc::create([this] { revealSlot(0); }),
                                       DelayTime::create(0.53333), CallFunc::create([this] { burst(); }),
                                       DelayTime::create(1.0 / 3.0), CallFunc::create([this] { revealSlot(1); }),
                                       DelayTime::create(0.5), CallFunc::create([this] { burst(); }),
                                       DelayTime::create(1.0 / 3.0), CallFunc::create([this] { revealSlot(2); }),
                                       RemoveSelf::create()));

    // Serves the second and third rewards. The first clip ran at 1.3 speed, so normal speed has to
    // be set back here.
    auto playAgain = [this] {
        if (!chest_) return;
        chest_->setTimeScale(1.0f);
        chest_->setAnimation(0, "oppen2", false);
    };
    // The first two delays equal 0.2 / 1.3 and 0.93333 / 1.3, in step with the faster first clip,
    // so a change of kOpeningTimeScale calls for new delays here. The repeats start at 0.87 and
    // 1.64 s and the button returns at 2.41 s.
    runAction(Sequence::create(DelayTime::create(0.15384616), CallFunc::create([this] {
                                   if (getTimeline()) getTimeline()->gotoFrameAndPlay(30, 196, false);
                               }),
                               DelayTime::create(0.7179462), CallFunc::create(playAgain), DelayTime::create(0.76667),
                               CallFunc::create(playAgain), DelayTime::create(0.76667), CallFunc::create([this] {
                                   if (button_) button_->setVisible(true);
                                   if (label_) setDropString(label_, kCollectText);
                                   if (chest_) chest_->setAnimation(0, "box", true);
                               })));
}

void LayerChestInventor::grantAndClose() {
    if (button_) button_->setEnabled(false);
    // Closing comes first: when close refuses, nothing is granted. The popup must still be
    // attached afterwards, since its parent is read below.
    if (!close(300, 320, CloseSound::Silent)) return;
    // Both piles go into one shower: 1350 and 1100 make 2450.
    int coins = 0;
    for (const Item& r : rewards_) {
        if (r.item == ITEM_COINS) {
            coins += r.count;
        } else {
            PaletteRefresh::addBoard(r.item, r.count);
        }
    }
    // The shower runs on the home scene, which outlives the popup, and pays the
    // coins as they land.
    Node* parent = getParent();
    const Vec2 from(360.0f, Stick_18_9() ? 800.0f : 640.0f);
    ItemSouthCount::showAddCoinsShy(parent, from, ItemSouthCount::flightTarget(parent), coins);
}
