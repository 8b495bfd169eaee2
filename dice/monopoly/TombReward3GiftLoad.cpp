/*
 * Draws four rewards up front, hides one in each animated box, and grants those the player opens.
 * Presses arrive in onButton, whose tag leads either to openBox, which marks the box and moves the
 * counter, or to collect, which walks the marked boxes. The draw is finished in init, so a press
 * reveals a reward and doesn't roll one. The closing sequence has the parent board rebuild itself
 * before the popup is removed.
 */
#include "dice/monopoly/TombReward3GiftLoad.h"

#include <string>

#include "core/EffectHelpers.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/GameItem.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {
constexpr int kLayoutEntry = 2063;
constexpr int kContent = 597;
constexpr int kTitle = 547;
constexpr int kCounter = 2068;
constexpr int kCollectButton = 2059;
constexpr int kBoxLayouts[4] = {2070, 2072, 2074, 2076};
constexpr int kBoxButton = 56;
constexpr int kIconHolder = 78;
constexpr int kTitleText = 311;
constexpr int kCollectText = 310;
// updateCounter spells out its own 3 and "/3", and openBox jumps to 4, so a different limit has to
// be changed there too.
constexpr int kOpenToCollect = 3;
}  // namespace

bool TombReward3GiftLoad::init() {
    if (!Layer::init()) return false;
    openLayout(kLayoutEntry, 35);
    Node* content = childByEntry(getRoot(), kContent);
    if (ui::Text* title = textByEntry(content, kTitle)) setDropString(title, kTitleText);
    collect_ = wireButton(content, kCollectButton, kTagCollect);
    counter_ = textByEntry(content, kCounter);
    updateCounter();
    if (collect_) {
        if (auto* word = dynamic_cast<ui::Text*>(collect_->getChildByName("text"))) setDropString(word, kCollectText);
    }
    for (int i = 0; i < kBoxes; ++i) {
        // Kinds run from 0 to 10. Those in the unlimited range get an amount from 10 to 15, and
        // the others get 1.
        items_[i] = platform::rand() % 11;
        amounts_[i] = (items_[i] >= ITEM_UNLIMITED_LIGHTNING && items_[i] <= ITEM_UNLIMITED_BUCKET_TILES)
                          ? platform::rand() % 6 + 10
                          : 1;
    }
    for (int i = 0; i < kBoxes; ++i) {
        slots_[i] = content ? content->getChildByName("Node_" + std::to_string(i + 1)) : nullptr;
        if (!slots_[i]) continue;
        slots_[i]->setScale(0.9f);
        Node* box = Layouts::createNode(getEncEnterBothId(kBoxLayouts[i]));
        slots_[i]->addChild(box);
        // The timeline comes from the same layout as the box and runs on it, parked at frame 0
        // until the delayed start below.
        boxTimelines_[i] = Layouts::createTimeline(getEncEnterBothId(kBoxLayouts[i]));
        box->runAction(boxTimelines_[i]);
        boxTimelines_[i]->gotoFrameAndPause(0);
        // The box index becomes the button's tag, which is how onButton finds the box again.
        // Indexes must therefore stay clear of kTagCollect, which is 5.
        buttons_[i] = wireButton(box, kBoxButton, i);
        if (Node* icon = PaletteRefresh::getNode(static_cast<GameItem>(items_[i]), amounts_[i], 0, true)) {
            icon->setScale(1.15f);
            // The same entry is looked up twice because the holder contains a child with that
            // entry, and the icon goes into the inner one.
            if (Node* holder = childByEntry(childByEntry(box, kIconHolder), kIconHolder)) holder->addChild(icon);
        }
        Timeline* t = boxTimelines_[i];
        // Boxes start 0.2 seconds apart, at 0.2, 0.4, 0.6 and 0.8 seconds, each with its sound
        // half a second later.
        box->runAction(Sequence::create(DelayTime::create(0.2 * i + 0.2),
                                        CallFunc::create([t] { t->gotoFrameAndPlay(0, 85, false); }),
                                        DelayTime::create(0.5),
                                        CallFunc::create([] { playScreenEffect("aab_or_grab"); })));
    }
    return true;
}

void TombReward3GiftLoad::updateCounter() {
    // Capped because openBox raises the count to 4 after the third box, and the text must still
    // read (3/3).
    if (counter_) setDropString(counter_, "(" + std::to_string(openedCount_ > 3 ? 3 : openedCount_) + "/3)");
}

void TombReward3GiftLoad::onButton(Node* button) {
    const int tag = button->getTag();
    if (tag == kTagCollect) {
        collect();
    } else if (inRange(tag)) {
        openBox(tag);
    }
}

void TombReward3GiftLoad::openBox(int box) {
    // Refuses a box once collecting has begun, when it is already open, or when three are open, so
    // openedCount_ goes up once per box.
    if (collecting_ || opened_[box] || openedCount_ > kOpenToCollect - 1) return;
    playScreenEffect("aab_jou_usa");
    if (Node* button = buttons_[box]) {
        for (const char* plist :
             {"zero/bbc_mov_property.plist", "zero/bbc_whe_delegate.plist", "zero/bbc_afr_fetch.plist"})
            addParticleMoving(button, plist, Vec2(119, 63), Vec2(0.5f, 0.5f), 1);
        buttons_[box]->setEnabled(false);
    }
    if (boxTimelines_[box]) boxTimelines_[box]->gotoFrameAndPlay(200, 240, false);
    opened_[box] = true;
    ++openedCount_;
    updateCounter();
    if (openedCount_ == kOpenToCollect) {
        if (getTimeline()) getTimeline()->gotoFrameAndPlay(35, 75, false);
        openedCount_ = 4;
    }
}

void TombReward3GiftLoad::collect() {
    if (collecting_) return;
    collecting_ = true;
    playScreenEffect("aab_oth_follow");
    if (collect_) collect_->setEnabled(false);
    targets_[0] = Vec2(55, Stick_18_9() ? 1380 : 1220);
    targets_[1] = Vec2(575, 150);
    targets_[2] = Vec2(0, 0);
    Node* board = getParent();
    Node* home = board ? board->getParent() : nullptr;
    // Counts opened boxes only, so a shut box leaves no gap: with boxes 0, 2 and 3 open, the
    // flights start at 0, 0.3 and 0.6 seconds.
    int h = 0;
    for (int i = 0; i < kBoxes; ++i) {
        if (!opened_[i]) continue;
        const auto item = static_cast<GameItem>(items_[i]);
        const int amount = amounts_[i];
        const Vec2 from = slots_[i] && slots_[i]->getParent()
                              ? slots_[i]->getParent()->convertToWorldSpace(slots_[i]->getPosition())
                              : Vec2(360, 640);
        // Dice fly to the second target and all other kinds to the first.
        const Vec2 to = targets_[item == ITEM_MONOPOLY_DICE ? 1 : 0];
        runAction(Sequence::create(DelayTime::create(0.3 * h), CallFunc::create([home, item, amount, from, to] {
                                       if (home)
                                           PaletteRefresh::showAddEqualityEffect(item, home,
                                                                                 home->convertToNodeSpace(from), to,
                                                                                 amount, 0.6f);
                                       else
                                           PaletteRefresh::BestsellerCount(item, amount);
                                       playScreenEffect("aab_won_island");
                                   })));
        ++h;
    }
    // Collecting ends at about 2.27 seconds, well after the last flight starts at 0.6. The parent
    // is looked up while the popup is still attached, so buildTag has to run before RemoveSelf.
    runAction(Sequence::create(DelayTime::create(1.9), CallFunc::create([this] {
                                   if (getTimeline()) getTimeline()->gotoFrameAndPlay(182, 204, false);
                               }),
                               DelayTime::create(0.3667), CallFunc::create([this] {
                                   if (auto* owner = dynamic_cast<LayerAvenueBeginning*>(getParent()))
                                       owner->buildTag();
                               }),
                               RemoveSelf::create()));
}
