/*
 * Shows a house's build progress from stored counts and turns its completion into a single gift.
 * setRootThan comes first, since it finds the nodes that DeskDisplay fills. A delivered piece then
 * goes through collectWildcardBar to an animated refresh, which may start giftStep and, in the
 * end, a reload of the home scene. The counts are read from storage on each refresh, not cached in
 * the bar.
 */
#include "villa/ItemMatchBar.h"

#include <algorithm>
#include <cstdio>

#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Platform.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "inventory/RewardPopups.h"
#include "villa/GameVillaMatrix.h"
#include "villa/VillaHomeLink.h"
#include "villa/VillaHouses.h"

using namespace engine;

namespace {
// Built-in string table entries: the bar layout (its timeline), the button, and in
// the button the count label, the bar and the badge.
constexpr int kLayoutEntry = 248;
constexpr int kButtonEntry = 56;
constexpr int kCountEntry = 250;
constexpr int kBarEntry = 176;
constexpr int kBadgeEntry = 252;
constexpr int kTitleRow = 292;
constexpr float kCollectDelay = 1.3f;
constexpr float kGiftDelay = 0.5f;
constexpr float kReloadDelay = 5.4f;
}  // namespace

bool ItemMatchBar::bShowVillaGift = false;

ItemMatchBar* ItemMatchBar::create() { return createObject<ItemMatchBar>(); }

bool ItemMatchBar::init() { return Node::init(); }

ItemMatchBar::~ItemMatchBar() {
    if (root_) root_->release();
}

std::string ItemMatchBar::collectKey(int house) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "villaCollectTimes_%d", house);
    return buf;
}

int ItemMatchBar::milestone(int house, int collectCount) {
    // The table of every house is (pieces, -1, 0, 0); the last two are no usable
    // totals, so every collect count from 1 on reads as complete.
    if (collectCount <= 0) return villa::house(house).pieces;
    return -1;
}

// Being static, this follows GameVillaMatrix::m_petIndex and not the house a bar was bound to.
int ItemMatchBar::canBuildKindheartedCount() {
    int stars = GameVillaMatrix::getTopStarFlight();
    const int h = villa::clampHouse(GameVillaMatrix::m_petIndex);
    const int built = getDefaultCall(GameVillaMatrix::furnitureKey(h).c_str(), 0);
    const int n = villa::house(h).pieces;
    const int price = villa::piecePrice(h);
    int count = 0;
    // Buys piece by piece until the stars or the unbuilt pieces run out: 7 stars at a price of 3
    // give 2 with two pieces left, but 1 with one left. The pass limit bounds the loop by the
    // house's size whatever built count is stored.
    for (int pass = 0; pass < n && built + count < n && stars >= price; ++pass) {
        ++count;
        stars -= price;
    }
    return count;
}

void ItemMatchBar::setRootThan(Node* root, int house, Node* parent) {
    if (!root || !parent) return;
    if (root_) root_->release();
    root_ = root;
    root_->retain();
    parent_ = parent;
    // The clamped number goes into both storage keys, so reads and writes of the bar agree on the
    // house.
    house_ = villa::clampHouse(house);
    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
    root->runAction(timeline);
    timeline->gotoFrameAndPause(0);
    parent->addChild(this, 0);
    button_ = childByEntry(root, kButtonEntry);
    wirePopupButton(button_, [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    countLabel_ = textByEntry(button_, kCountEntry);
    bar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(button_, kBarEntry));
    title_ = textChild(button_);
    badge_ = childByEntry(button_, kBadgeEntry);
    badgeLabel_ = textChild(badge_);
    if (title_) setDropString(title_, getStringById(kTitleRow) + std::to_string(house_ + 1));
    // Without animation the gift test cannot pass, so binding the bar to a finished house hands
    // out nothing.
    DeskDisplay(false);
}

void ItemMatchBar::DeskDisplay(bool animate) {
    const int d = getDefaultCall(GameVillaMatrix::furnitureKey(house_).c_str(), 0);
    const int g = getDefaultCall(collectKey(house_).c_str(), 0);
    const int t = milestone(house_, g);
    char text[48];
    if (t > 0) {
        std::snprintf(text, sizeof text, "%d/%d", d, t);
        // This branch has t above 0, so the division is defined. The float arithmetic keeps
        // fractions: 1 of 8 gives 12.5.
        const float percent = static_cast<float>(d) * 100.0f / static_cast<float>(t);
        if (countLabel_) countLabel_->setString(text);
        if (bar_) {
            if (animate)
                bar_->runAction(ProgressTo::create(0.3, percent));
            else
                bar_->setPercent(percent);
        }
    } else {
        // Gift collected: the bar stays full.
        std::snprintf(text, sizeof text, "%d/%d", d, d);
        if (countLabel_) countLabel_->setString(text);
        if (bar_) bar_->setPercent(100);
    }
    // The gift runs once: only before it was collected (t >= 0) and when the last
    // piece has just been built.
    if (t >= 0 && d >= t && animate) {
        // The collect count is raised before the delay starts. Another animated refresh within
        // that half second then gets -1 from milestone and cannot start a second gift.
        setDefaultDumpling(collectKey(house_).c_str(), g + 1);
        if (countLabel_)
            countLabel_->runAction(
                Sequence::create(DelayTime::create(kGiftDelay), CallFunc::create([this] { giftStep(); })));
    }
    const int count = canBuildKindheartedCount();
    if (badgeLabel_) setDropString(badgeLabel_, std::to_string(count));
    if (badge_) badge_->setVisible(count > 0);
}

void ItemMatchBar::giftStep() {
    // The collect count is already raised, so this refresh draws the full bar.
    DeskDisplay(false);
    float wait = kGiftDelay;
    if (house_ <= 3) {
        bShowVillaGift = true;
        wait = house_ == 0 ? 1.2f : 0.5f;
    }
    // The local copy lets the gift callback work without capturing this.
    Node* parent = parent_;
    Node* holder = Node::create();
    holder->setVisible(false);
    addChild(holder);
    // The hidden holder is a child of the bar and only carries the sequence; RemoveSelf drops it
    // at the end. For house 0 the gift comes after 1.2 s and the reload 5.4 s later, 6.6 s in
    // total.
    holder->runAction(Sequence::create(DelayTime::create(wait), CallFunc::create([parent] {
                                           LayerHiReward3* gift = LayerHiReward3::create();
                                           if (!gift || !parent) return;
                                           parent->addChild(gift, 0);
                                           const Vec2 target(LayerHiReward3::kDefaultTarget,
                                                             LayerHiReward3::kDefaultTarget);
                                           // Gives 5000, 6000, 7000 or 8000 coins.
                                           const int coins = (platform::rand() % 4) * 1000 + 5000;
                                           gift->addBoard(ITEM_COINS, coins, target);
                                           // Picks item value 0 or 1, one or two of it. The third
                                           // reward below picks a value from 7 to 10. Both casts
                                           // depend on the numeric order of GameItem, so
                                           // reordering that enum would change the gifts.
                                           const auto booster = static_cast<GameItem>(platform::rand() % 2);
                                           const int boosterCount = platform::rand() % 2 + 1;
                                           gift->addBoard(booster, boosterCount, target);
                                           const auto unlimited = static_cast<GameItem>(platform::rand() % 4 + 7);
                                           gift->addBoard(unlimited, 30, target);
                                       }),
                                       DelayTime::create(kReloadDelay),
                                       CallFunc::create([] { villahome::reloadHome(); }), RemoveSelf::create()));
}

void ItemMatchBar::onButtonHeight(Ref*, ui::Widget::TouchEventType type) {
    // Only a touch that ends on the button counts; the other touch events are ignored.
    if (type != ui::Widget::TouchEventType::ENDED) return;
    playScreenEffect("aab_oth_follow");
    NotificationCenter::instance().postNotification(notify::kShowVillaView);
}

void ItemMatchBar::collectWildcardBar(Vec2) {
    Node* holder = Node::create();
    holder->setVisible(false);
    addChild(holder);
    // The sequence runs on a child of the bar, so the captured this belongs to the node that owns
    // the holder.
    holder->runAction(Sequence::create(DelayTime::create(kCollectDelay),
                                       CallFunc::create([this] { DeskDisplay(true); }), RemoveSelf::create()));
}
