/*
 * Picks three rewards when the popup is built, shows an icon for each in its slot, and on the
 * collect press flies them off and grants them one after another. init fills items_ and amounts_
 * and collect reads the same arrays, so what is shown is what is granted. The closing steps run as
 * actions on the popup itself and end by removing it, after clearing the static isMonopoly flag
 * that other code shares.
 */
#include "dice/monopoly/LayerPseudoItems.h"

#include <string>

#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "engine/Actions.h"
#include "engine/Platform.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/GameItem.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {
constexpr int kLayoutEntry = 2054;
constexpr int kContent = 597;
constexpr int kGlow = 2058;
constexpr int kCollectButton = 2059;
constexpr int kTitle = 640;
constexpr int kText = 1335;
constexpr int kSlotPrefix = 172;
constexpr int kCoins = 2000;
}  // namespace

bool LayerPseudoItems::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_sat_poster");
    openLayout(kLayoutEntry, 35);
    Node* content = childByEntry(getRoot(), kContent);
    if (Node* glow = childByEntry(content, kGlow)) glow->runAction(RepeatForever::create(RotateBy::create(3, 360)));
    collect_ = wireButton(content, kCollectButton, 0);
    if (collect_) {
        if (auto* word = dynamic_cast<ui::Text*>(collect_->getChildByName("text"))) setDropString(word, 310);
    }
    if (ui::Text* title = textByEntry(content, kTitle)) setDropString(title, 303);
    if (ui::Text* text = textByEntry(content, kText)) setDropString(text, 309);
    items_[0] = ITEM_COINS;
    amounts_[0] = kCoins;
    items_[1] = platform::rand() % 6;
    amounts_[1] = 1;
    items_[2] = ITEM_MONOPOLY_DICE;
    amounts_[2] = 1;
    for (int i = 0; i < kSlots; ++i) {
        // Slot names count from 1 while the arrays count from 0, so slots_[0] is the node whose
        // name ends in "1". A slot that isn't found shows no icon, but collect still grants its
        // reward.
        slots_[i] = content ? content->getChildByName(getEncEnterBothId(kSlotPrefix) + std::to_string(i + 1)) : nullptr;
        Node* icon = PaletteRefresh::getNode(static_cast<GameItem>(items_[i]), amounts_[i], 0, false);
        if (icon && slots_[i]) {
            icon->setScale(1.3f);
            slots_[i]->addChild(icon);
        }
    }
    return true;
}

void LayerPseudoItems::onButton(Node*) { collect(); }

void LayerPseudoItems::collect() {
    // Guards the grants themselves: a second call would queue all three rewards again, and
    // disabling the button below only helps when the button was found.
    if (collecting_) return;
    collecting_ = true;
    playScreenEffect("aab_oth_follow");
    if (collect_) collect_->setEnabled(false);
    // Copied now because the last step clears the flag before it decides whether to rebuild the
    // board.
    const bool fromBoard = LayerAvenueBeginning::isMonopoly;
    for (int i = 0; i < kSlots; ++i) targets_[i] = Vec2(40, 612);
    if (fromBoard) {
        targets_[0] = targets_[1] = Vec2(55, Stick_18_9() ? 1380 : 1220);
        targets_[2] = Vec2(575, 150);
    }
    Node* home = getParent() ? getParent()->getParent() : nullptr;
    for (int i = 0; i < kSlots; ++i) {
        const auto item = static_cast<GameItem>(items_[i]);
        const int amount = amounts_[i];
        // The slot's position is relative to its parent, so it goes through world space here and
        // into home's space when the flight starts.
        const Vec2 from = slots_[i] && slots_[i]->getParent()
                              ? slots_[i]->getParent()->convertToWorldSpace(slots_[i]->getPosition())
                              : Vec2(360, 640);
        const Vec2 to = targets_[i];
        // The starts are 0, 0.3 and 0.6 seconds. These actions belong to the popup, so each must
        // fire before it removes itself at about 2.27 seconds. Without a home node the reward is
        // counted directly, with no flight.
        runAction(Sequence::create(DelayTime::create(0.3 * i), CallFunc::create([home, item, amount, from, to] {
                                       if (home)
                                           PaletteRefresh::showAddEqualityEffect(item, home,
                                                                                 home->convertToNodeSpace(from), to,
                                                                                 amount, 0.6f);
                                       else
                                           PaletteRefresh::BestsellerCount(item, amount);
                                       playScreenEffect("aab_won_island");
                                   })));
    }
    runAction(Sequence::create(DelayTime::create(1.9), CallFunc::create([this] {
                                   if (getTimeline()) getTimeline()->gotoFrameAndPlay(182, 204, false);
                               }),
                               DelayTime::create(0.3667), CallFunc::create([this, fromBoard] {
                                   LayerAvenueBeginning::isMonopoly = false;
                                   if (!fromBoard) return;
                                   if (auto* board = dynamic_cast<LayerAvenueBeginning*>(getParent()))
                                       board->buildTag();
                               }),
                               RemoveSelf::create()));
}
